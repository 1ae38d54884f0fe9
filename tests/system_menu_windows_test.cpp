// The main window's entries in its system menu (Alt+Space), on Qt's Windows
// platform, which Wine gives only with a display: the menu lists them below
// Windows' own, and choosing one calls the form's hook.

#include <windows.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "app/window/form1.h"
#include "app/window/window_library.h"
#include "platform/platform.h"

namespace ringwerk {
namespace {

struct TItem {
  std::wstring Text;
  UINT Id;
};

std::vector<TItem> Items(HMENU menu) {
  std::vector<TItem> items;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    items.push_back({text, GetMenuItemID(menu, i)});
  }
  return items;
}

TEST(SystemMenu, ListsBothEntriesAndCallsTheirHooks) {
  TForm1 form(platform::UserDecimalSeparator);
  int planning = 0, about = 0;
  form.OnPlanningAsked = [&] { ++planning; };
  form.OnAboutAsked = [&] { ++about; };
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const HWND handle = reinterpret_cast<HWND>(form.winId());
  const HMENU menu = GetSystemMenu(handle, FALSE);
  ASSERT_NE(menu, nullptr);
  const std::vector<TItem> items = Items(menu);
  ASSERT_GE(items.size(), 3u);
  const TItem& planning_item = items[items.size() - 2];
  const TItem& about_item = items.back();
  EXPECT_EQ(planning_item.Text, L"Planung\u2026\tStrg+P") << "with its key, in Qt's German name";
  EXPECT_EQ(about_item.Text, L"\u00dcber Ringwerk\u2026");
  EXPECT_EQ(items[items.size() - 3].Id, 0u) << "a separator before them";
  EXPECT_LT(planning_item.Id, static_cast<UINT>(SC_SIZE)) << "below Windows' own commands";

  // As the menu delivers a choice: posted to the window.
  PostMessageW(handle, WM_SYSCOMMAND, planning_item.Id, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return planning == 1; }));
  PostMessageW(handle, WM_SYSCOMMAND, about_item.Id, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return about == 1; }));
  EXPECT_EQ(planning, 1);

  form.hide();
  form.show();
  EXPECT_EQ(Items(GetSystemMenu(handle, FALSE)).size(), items.size()) << "added once";
}

}  // namespace
}  // namespace ringwerk

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ringwerk::window::UseGermanQtTexts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
