#include "ui/design_palette.h"

#include <QApplication>
#include <QToolTip>

namespace tz::ui {

QPalette DesignPalette() {
  const QColor face(212, 208, 200), white(255, 255, 255), black(0, 0, 0);
  const QColor shadow(128, 128, 128), darkShadow(64, 64, 64), grey(128, 128, 128);
  struct Role {
    QPalette::ColorRole role;
    QColor color;
  };
  // Every role is set, so that nothing is filled in from a theme or a style.
  const Role roles[] = {
      {QPalette::Window, face},
      {QPalette::WindowText, black},
      {QPalette::Base, white},
      {QPalette::AlternateBase, white},
      {QPalette::Text, black},
      {QPalette::PlaceholderText, grey},
      {QPalette::Button, face},
      {QPalette::ButtonText, black},
      {QPalette::BrightText, white},
      {QPalette::Light, white},
      {QPalette::Midlight, face},
      {QPalette::Mid, QColor(160, 160, 160)},
      {QPalette::Dark, shadow},
      {QPalette::Shadow, darkShadow},
      {QPalette::Highlight, QColor(10, 36, 106)},
      {QPalette::HighlightedText, white},
      {QPalette::Link, QColor(0, 0, 255)},
      {QPalette::LinkVisited, QColor(128, 0, 128)},
      {QPalette::ToolTipBase, QColor(255, 255, 225)},
      {QPalette::ToolTipText, black},
  };
  QPalette palette;
  for (const Role& r : roles) palette.setColor(QPalette::All, r.role, r.color);
  // Disabled text is grey, as the classic colours draw it.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, grey);
  return palette;
}

void LeaveOutDesktopTheme() { QGuiApplication::setDesktopSettingsAware(false); }

void UseDesignPalette() {
  const QPalette palette = DesignPalette();
  QApplication::setPalette(palette);
  // Tooltips keep a palette of their own, taken from the theme.
  QToolTip::setPalette(palette);
}

}  // namespace tz::ui
