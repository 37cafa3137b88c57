// The calendar's one window: a widget for every control of the design, placed as
// designed, showing the models and handing them the user's input.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

namespace tz {
struct App;
}

namespace tz::ui {

class Announcer;
class FrameView;
class ModelView;
class LabelView;

class CalendarWindow : public QWidget {
  Q_OBJECT

 public:
  // The window for a started program: Main has run, Form_Load has filled the models.
  explicit CalendarWindow(App& app);
  ~CalendarWindow() override;

  // Shows what changed in the models since the last call; runs after every input.
  void SyncAll();
  // The close handler, run once in the whole run, whatever closes the window.
  void Unload();
  bool Unloaded() const { return unloaded_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateAccessibleNames();
  void NameCell(int cell);
  void NameDate();
  // The days hold one place in the focus order: the selected day's cell on the month
  // page, the day number on the day page. Null before start-up has chosen a month.
  QWidget* DaySlot() const;
  bool DaysHaveFocus() const;
  void PlaceDaySlot(bool focused);
  void TellMonthStep(bool daysFocused);

  App& app_;
  std::vector<ModelView*> views_;
  QWidget* disp_ = nullptr;
  QWidget* ca_ = nullptr;
  FrameView* monthPage_ = nullptr;
  FrameView* dayPage_ = nullptr;
  std::array<LabelView*, 42> days_{};
  LabelView* date_ = nullptr;
  bool dateFontChosen_ = false;
  std::unique_ptr<Announcer> announcer_;
  int toldMonth_ = 0;
  // The year, month and selected day that the last sync showed.
  std::array<int, 3> shownDay_{};
  bool unloaded_ = false;
};

}  // namespace tz::ui
