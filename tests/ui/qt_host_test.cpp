// The host services of a real run, on the offscreen platform.
#include <gtest/gtest.h>

#include <QDate>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "ui/qt_host.h"

namespace tz::ui {
namespace {

TEST(QtHostTest, TodayAndProgramFolderComeFromTheSystem) {
  QtHost host;
  QDate today = QDate::currentDate();
  Date date = host.Today();
  // Around midnight the two readings may fall on either side of it.
  if (QDate::currentDate() == today) {
    EXPECT_EQ(date, (Date{today.year(), today.month(), today.day()}));
  }
  // The build put this test program there; the folder is given with links resolved.
  std::string folder = host.ProgramFolder();
  EXPECT_EQ(folder, std::filesystem::canonical(TEZUCA_UI_TESTS_DIR).string());
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
}

TEST(QtHostTest, ScreenAndWindowAreMeasuredInTwipsAndTheWindowIsPlacedBeforeItShows) {
  QtHost host;
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  ASSERT_FALSE(host.Monitors().empty());
  ScreenArea primary = host.Monitors().front();
  EXPECT_EQ(primary.left, screen.left() * 15);
  EXPECT_EQ(primary.top, screen.top() * 15);
  EXPECT_EQ(primary.width, screen.width() * 15);
  EXPECT_EQ(primary.height, screen.height() * 15);

  // Start-up places the window before it exists; the client size stands for the
  // outer size until the window is framed.
  host.SetWindowTop(1500);
  host.SetWindowLeft(3000);
  EXPECT_EQ(host.WindowOuterSize().width, 3525);
  EXPECT_EQ(host.WindowOuterSize().height, 3045);
  EXPECT_EQ(host.WindowTop(), 1500);
  EXPECT_EQ(host.WindowLeft(), 3000);

  QWidget window;
  window.setFixedSize(235, 203);
  host.AttachWindow(&window);
  EXPECT_EQ(window.pos(), QPoint(200, 100));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QRect frame = window.frameGeometry();
  EXPECT_EQ(host.WindowLeft(), frame.left() * 15);
  EXPECT_EQ(host.WindowTop(), frame.top() * 15);
  EXPECT_EQ(host.WindowOuterSize().width, frame.width() * 15);
  EXPECT_EQ(host.WindowOuterSize().height, frame.height() * 15);

  // A window where it was placed reports the twips it was placed at, also where they
  // are no whole number of pixels; a window moved reports where it is.
  host.SetWindowLeft(2500);  // 166.67 pixels
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().left() == 167; }));
  EXPECT_EQ(host.WindowLeft(), 2500);
  EXPECT_EQ(host.WindowTop(), frame.top() * 15);

  // The user moving the window is what the host reports at close.
  window.move(40, 60);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == QPoint(40, 60); }));
  EXPECT_EQ(host.WindowLeft(), 600);
  EXPECT_EQ(host.WindowTop(), 900);
}

TEST(QtHostTest, WarningIsAModalBoxWithTheExclamationIconOneOkButtonAndTheTitle) {
  QtHost host;
  QString seenTitle, seenText;
  QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
  int buttonCount = -1;
  bool wasModal = false;
  QTimer poll;
  int waited = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      // Never leave the test hanging on a box that did not come up as expected.
      if (++waited > 500)
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* other = qobject_cast<QMessageBox*>(w)) other->done(0);
      return;
    }
    poll.stop();
    seenTitle = box->windowTitle();
    seenText = box->text();
    seenIcon = box->icon();
    buttonCount = static_cast<int>(box->buttons().size());
    wasModal = box->isModal();
    box->button(QMessageBox::Ok)->click();
  });
  poll.start(10);
  host.ShowWarning(u"設定ファイルを読めません");
  EXPECT_EQ(seenTitle, QStringLiteral("TezuCa"));
  EXPECT_EQ(seenText, QStringLiteral("設定ファイルを読めません"));
  EXPECT_EQ(seenIcon, QMessageBox::Warning);
  EXPECT_EQ(buttonCount, 1);
  EXPECT_TRUE(wasModal);
}

// The end of the program closes the box that is up and keeps any other from showing.
TEST(QtHostTest, EndingTheWarningsClosesTheBoxUpAndShowsNoOther) {
  QtHost host;
  bool wasUp = false;
  QTimer::singleShot(100, [&] {
    wasUp = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
    host.EndWarnings();
  });
  // Never leave the test hanging on a box that stays.
  int strays = 0;
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        ++strays;
        box->done(0);
      }
  });
  guard.start(2000);
  host.ShowWarning(u"一つ目");
  EXPECT_TRUE(wasUp);
  host.ShowWarning(u"二つ目");
  EXPECT_EQ(strays, 0);
}

TEST(QtHostTest, OnlyOneHostPerProgramFolderRunsAtATime) {
  auto first = std::make_unique<QtHost>();
  QtHost second;
  EXPECT_FALSE(first->AnotherInstanceRunning());
  EXPECT_TRUE(second.AnotherInstanceRunning());
  first.reset();
  QtHost third;
  EXPECT_FALSE(third.AnotherInstanceRunning());
}

}  // namespace
}  // namespace tz::ui
