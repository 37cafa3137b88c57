// The real window of a program started with a fixed today, in a fresh program
// folder holding the holiday data, shown on the offscreen platform.
#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <ostream>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/startup.h"
#include "support/fake_host.h"
#include "support/temp_folder.h"
#include "ui/calendar_window.h"
#include "ui/control_views.h"

// Failures show the texts, not their code units.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace tz::testing {

// Counts the closes: the close handler reads the window's top edge once, start-up
// never does.
class CountingHost : public FakeHost {
 public:
  int WindowTop() const override {
    ++topReads;
    return FakeHost::WindowTop();
  }
  mutable int topReads = 0;
};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    host.folder = folder.path();
    std::filesystem::copy_file(TEZUCA_DATA_FILE, folder.File("TezuCaData.ini"));
  }

  // Starts the program and shows its window, as main does.
  void Open() {
    app = std::make_unique<App>(host);
    ASSERT_TRUE(Main(*app));
    window = std::make_unique<ui::CalendarWindow>(*app);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  template <class W = QWidget>
  W* Find(const std::string& name) const {
    W* widget = window->findChild<W*>(QString::fromStdString(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  QLineEdit* Box(const std::string& name) const { return Find<QLineEdit>(name); }
  ui::LabelView* LabelWidget(const std::string& name) const { return Find<ui::LabelView>(name); }
  QString Caption(const std::string& label) const { return LabelWidget(label)->caption(); }
  static std::string Day(int cell) { return "Lbl_Day(" + std::to_string(cell) + ")"; }

  // The cell of the month page that shows the day, -1 when none does.
  int CellOf(int day) const {
    for (int i = 0; i < 42; ++i)
      if (Caption(Day(i)) == QString::number(day)) return i;
    return -1;
  }

  // A mouse click delivered to the window as the platform delivers it, so that it
  // reaches whichever control lies on top at that point.
  void ClickAt(QWidget* on, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    QPoint inWindow = on->mapTo(window.get(), point);
    QTest::mouseClick(window->windowHandle(), button, {}, inWindow);
    QApplication::processEvents();
  }
  void ClickAt(const std::string& name, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    ClickAt(Find(name), point, button);
  }
  void Click(const std::string& name, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* widget = Find(name);
    ClickAt(widget, widget->rect().center(), button);
  }

  static QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
  }

  TempFolder folder;
  CountingHost host;
  std::unique_ptr<App> app;
  std::unique_ptr<ui::CalendarWindow> window;
};

}  // namespace tz::testing
