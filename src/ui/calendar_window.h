// The calendar's one window: a widget for every control of the design, placed as
// designed, showing the models and handing them the user's input.
#pragma once

#include <QWidget>
#include <array>
#include <vector>

namespace tz {
struct App;
}

namespace tz::ui {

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
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateAccessibleNames();

  App& app_;
  std::vector<ModelView*> views_;
  std::array<LabelView*, 42> days_{};
  LabelView* date_ = nullptr;
  bool unloaded_ = false;
};

}  // namespace tz::ui
