// What Windows reads from the two program files themselves: the subsystem
// (a window program opens no console), the version resource, the manifest
// and the window program's multi-size icon.

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Widens char by char without decoding, so it holds for ASCII text only.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Follows e_lfanew from the DOS header to the NT headers. A failed open or a short read leaves the
// stream in a failed state and gives 0, which matches neither subsystem the test expects.
WORD Subsystem(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  IMAGE_DOS_HEADER dos{};
  f.read(reinterpret_cast<char*>(&dos), sizeof dos);
  IMAGE_NT_HEADERS64 nt{};
  f.seekg(dos.e_lfanew);
  f.read(reinterpret_cast<char*>(&nt), sizeof nt);
  return f ? nt.OptionalHeader.Subsystem : 0;
}

// Failures come back as marker texts, so a failed comparison prints what went wrong; neither
// marker contains "Ringwerk", so the FileDescription search fails on them too.
std::wstring VersionString(const std::string& path, const wchar_t* name) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(Wide(path).c_str(), &ignored);
  std::vector<char> data(size);
  if (size == 0 || !GetFileVersionInfoW(Wide(path).c_str(), 0, size, data.data())) return L"<no version resource>";
  wchar_t* value = nullptr;
  UINT length = 0;
  // The block name is the language in hex, 0407 for German, then the code page, 04B0 for Unicode
  // (1200). Strings stored under another pair count as missing.
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040704B0\\") + name;
  if (!VerQueryValueW(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0)
    return L"<missing>";
  // The value points into data, so it is copied before that buffer goes.
  return std::wstring(value);
}

class Module {
 public:
  // Mapped as data, the program's code does not run. A failed load leaves h_ null, and Resource
  // then returns an empty string.
  explicit Module(const std::string& path)
      : h_(LoadLibraryExW(Wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~Module() {
    if (h_) FreeLibrary(h_);
  }
  // Copies by the resource's size, since the bytes need not end in a null; the copy stays valid
  // after the module is freed.
  std::string Resource(const wchar_t* name, const wchar_t* type) const {
    HRSRC r = h_ ? FindResourceW(h_, name, type) : nullptr;
    if (!r) return {};
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(h_, r)));
    return std::string(bytes, SizeofResource(h_, r));
  }

 private:
  HMODULE h_;
};

#pragma pack(push, 2)
// Packing to 2 keeps an entry at its stored 14 bytes; default alignment would pad it to 16 and
// shift every entry after the first.
struct GroupIconEntry {
  BYTE width, height, colors, reserved;
  WORD planes, bit_count;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST(WindowsResources, SubsystemVersionManifestAndIcon) {
  const struct {
    const char* path;
    WORD subsystem;
    bool icon;
  } programs[] = {
      {RINGWERK_WINDOW_EXE, IMAGE_SUBSYSTEM_WINDOWS_GUI, true},
      {RINGWERK_ESTIMATE_EXE, IMAGE_SUBSYSTEM_WINDOWS_CUI, false},
  };
  for (const auto& p : programs) {
    SCOPED_TRACE(p.path);
    EXPECT_EQ(Subsystem(p.path), p.subsystem);
    EXPECT_EQ(VersionString(p.path, L"ProductName"), L"Ringwerk");
    EXPECT_EQ(VersionString(p.path, L"ProductVersion"), Wide(RINGWERK_VERSION));
    EXPECT_EQ(VersionString(p.path, L"FileVersion"), Wide(RINGWERK_VERSION));
    EXPECT_NE(VersionString(p.path, L"FileDescription").find(L"Ringwerk"), std::wstring::npos);

    const Module module(p.path);
    const std::string manifest = module.Resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    // Adjacent literals join, so this makes four settings, each of which must appear in the
    // manifest byte for byte, spacing included.
    for (const char* setting : {"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                                "PerMonitorV2</dpiAwareness>",
                                "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                                "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">"
                                "UTF-8</activeCodePage>",
                                "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"}) {
      EXPECT_NE(manifest.find(setting), std::string::npos) << setting;
    }

    // The group Qt's windows take their class icon from, with the sizes
    // from the smallest to the largest Windows asks for (0 stands for 256).
    const std::string group = module.Resource(L"IDI_ICON1", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    std::vector<int> sizes;
    if (group.size() >= 6) {
      const WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
      // Stops at the last whole entry even if the count claims more: nine entries need 6 + 9 * 14
      // = 132 bytes.
      for (WORD i = 0; i < count && 6 + (i + 1) * sizeof(GroupIconEntry) <= group.size(); ++i) {
        const auto* e = reinterpret_cast<const GroupIconEntry*>(group.data() + 6 + i * sizeof(GroupIconEntry));
        sizes.push_back(e->width == 0 ? 256 : e->width);
      }
    }
    // The comparison covers order and duplicates as well. Without an icon group the resource is
    // empty, and so is sizes.
    if (p.icon) {
      EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 128, 256}));
    } else {
      EXPECT_TRUE(sizes.empty());
    }
  }
}

}  // namespace
