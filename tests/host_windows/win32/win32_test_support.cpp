#include "win32_test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace stocura::win32_test {

TestProject::TestProject() {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    // The process id plus this counter keeps projects apart: process 412's second project, for
    // example, is stocura-win32-412-2.
    static int serial = 0;
    root_ = std::wstring(temp) + L"stocura-win32-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++serial);
    std::filesystem::create_directories(root_ + L"\\data\\engine_assets");
    std::ofstream(std::filesystem::path(root_ + L"\\data\\icudtl.dat")) << "icu";
    std::ofstream(std::filesystem::path(root_ + L"\\data\\app.so")) << "app";
    SetEnvironmentVariableW(L"STOCURA_STANDIN_LOG", (root_ + L"\\stand_in.log").c_str());
}

TestProject::~TestProject() {
    SetEnvironmentVariableW(L"STOCURA_STANDIN_LOG", nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void TestProject::removeAppLibrary() const { std::filesystem::remove(root_ + L"\\data\\app.so"); }

std::vector<std::string> TestProject::log() const {
    std::ifstream in(std::filesystem::path(root_ + L"\\stand_in.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int TestProject::count(const std::string& line) const {
    int n = 0;
    // Only whole lines count; a line that merely contains the text does not.
    for (const auto& l : log()) n += l == line;
    return n;
}

ScopedEnvironment::ScopedEnvironment(const wchar_t* name, const wchar_t* value) : name_(name) {
    SetEnvironmentVariableW(name, value);
}

// The variable is deleted, not restored, so any earlier value is lost.
ScopedEnvironment::~ScopedEnvironment() { SetEnvironmentVariableW(name_.c_str(), nullptr); }

bool PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    while (!condition()) {
        // The condition is checked before the deadline, so a condition that already holds returns
        // true even when the timeout is zero.
        if (GetTickCount64() > end) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
    return true;
}

void PumpFor(int ms) {
    // The condition never holds, so this pumps for the whole time and then returns false, which is
    // ignored.
    PumpUntil([] { return false; }, ms);
}

std::wstring ProgramFolder() {
    wchar_t path[4096];
    const DWORD length = GetModuleFileNameW(nullptr, path, 4096);
    std::wstring text(path, length);
    return text.substr(0, text.find_last_of(L"\\/"));
}

}  // namespace stocura::win32_test
