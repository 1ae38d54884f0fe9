#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <string>
#include <utility>

#include "app/window/system_menu.h"

namespace ringwerk::window {

namespace {

// Windows uses the low four bits of a system command itself; the commands it
// defines start at SC_SIZE (0xF000). A program's own lie below, in steps of
// 16.
constexpr UINT_PTR kFirstCommand = 0x0100;
constexpr UINT_PTR kCommandStep = 0x10;

// Hears WM_SYSCOMMAND for the window's own entries as the event loop takes
// it from the queue, where the menu posts it: Qt's window procedure runs no
// application filter on a system command, and would hand an unknown one to
// DefWindowProc. Removes itself from the application when the window, its
// parent, goes.
class TSystemMenuCommands : public QObject, public QAbstractNativeEventFilter {
 public:
  TSystemMenuCommands(QWidget& window, HWND handle, std::vector<std::function<void()>> chosen)
      : QObject(&window), handle_(handle), chosen_(std::move(chosen)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
    if (type != "windows_generic_MSG") return false;
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->hwnd != handle_ || msg->message != WM_SYSCOMMAND) return false;
    const UINT_PTR command = msg->wParam & 0xFFF0;
    if (command < kFirstCommand || (command - kFirstCommand) / kCommandStep >= chosen_.size()) return false;
    // Run from the event loop, not inside the window procedure of a menu
    // that is still closing: the entry may open a modal window.
    const std::function<void()>& chosen = chosen_[(command - kFirstCommand) / kCommandStep];
    QMetaObject::invokeMethod(this, [chosen] { if (chosen) chosen(); }, Qt::QueuedConnection);
    if (result) *result = 0;  // taken from the queue, a message has no result
    return true;
  }

 private:
  HWND handle_;
  std::vector<std::function<void()>> chosen_;
};

}  // namespace

void AddToSystemMenu(QWidget& window, const std::vector<TSystemMenuEntry>& entries) {
  const HWND handle = reinterpret_cast<HWND>(window.winId());
  const HMENU menu = GetSystemMenu(handle, FALSE);
  // No system menu (a window style without one): the context menu remains.
  if (!menu || !AppendMenuW(menu, MF_SEPARATOR, 0, nullptr)) return;
  std::vector<std::function<void()>> chosen;
  for (const TSystemMenuEntry& entry : entries) {
    const std::wstring text = entry.Text.toStdWString();
    if (!AppendMenuW(menu, MF_STRING, kFirstCommand + kCommandStep * chosen.size(), text.c_str())) break;
    chosen.push_back(entry.Chosen);
  }
  new TSystemMenuCommands(window, handle, std::move(chosen));
}

}  // namespace ringwerk::window
