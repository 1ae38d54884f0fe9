// The results reach a Windows screen reader whichever way the estimate was
// started: with UI Automation listening (a client's first question to the
// window is what turns Qt's bridge on), each estimate that completed raises
// a value change carrying the results, which Qt's bridge passes on as UI
// Automation's notification event, spoken wherever the focus is.

#include <windows.h>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <vector>

#include "app/window/form1.h"
#include "app/window/window_library.h"
#include "platform/platform.h"

namespace ringwerk {
namespace {

// UiaRootObjectId: MinGW's UI Automation header does not compile as C++
// (a parameter named "new").
constexpr LPARAM kUiaRootObjectId = -25;

std::vector<QString> g_values;  // the text of each value change of the announcement

void Record(QAccessibleEvent* event) {
  if (event->type() == QAccessible::ValueChanged && dynamic_cast<window::TAnnouncement*>(event->object()))
    g_values.push_back(static_cast<QAccessibleValueChangeEvent*>(event)->value().toString());
}

TEST(Announcement, EachEstimateRaisesItsResultsForUiAutomation) {
  TForm1 form([] { return U','; });
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // As a UI Automation client asks a window first.
  SendMessageW(reinterpret_cast<HWND>(form.winId()), WM_GETOBJECT, 0, kUiaRootObjectId);
  ASSERT_TRUE(QAccessible::isActive()) << "UI Automation's question did not turn the bridge on";
  QAccessible::installUpdateHandler(Record);

  // The starting inputs' results.
  const QString said = QString::fromUtf8("Ringanzahl: 22353; Drahtlänge: 1657,00 m; Gewicht: 13,360 kg");
  const struct {
    const char* focus;
    bool alt_b;
  } ways[] = {{"txtBU", true}, {"Button1", false}, {"cmbMat", true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.focus);
    g_values.clear();
    QWidget* focus = form.findChild<QWidget*>(way.focus);
    focus->activateWindow();
    focus->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return focus->hasFocus(); }));
    if (way.alt_b) QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    else QTest::keyClick(focus, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !g_values.empty(); })) << "nothing raised";
    EXPECT_EQ(g_values.size(), 1u);
    EXPECT_EQ(g_values.front().toStdString(), said.toStdString());
    EXPECT_TRUE(focus->hasFocus()) << "the focus stays";
  }
  // And Qt's own bridge takes it on to UI Automation (Wine's, here) without
  // fault.
  QAccessible::installUpdateHandler(nullptr);
  form.txtBU->setText(QStringLiteral("81"));
  form.txtBU->setFocus();
  QTest::keyClick(form.txtBU, Qt::Key_B, Qt::AltModifier);
  QTest::qWait(200);
  EXPECT_TRUE(form.isVisible());
  EXPECT_NE(form.txtRingCount->text(), QStringLiteral("22353"));
}

}  // namespace
}  // namespace ringwerk

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ringwerk::window::UseClassicStyle();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
