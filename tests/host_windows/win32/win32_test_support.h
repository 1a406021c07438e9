#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace stocura::win32_test {

// A data folder laid out for the stand-in engine (engine_assets, icudtl.dat,
// app.so) in a fresh temporary folder, and the stand-in's log file, named in
// STOCURA_STANDIN_LOG while this object lives.
class TestProject {
public:
    TestProject();
    ~TestProject();
    std::wstring dataFolder() const { return root_ + L"\\data"; }
    void removeAppLibrary() const;
    std::vector<std::string> log() const;
    // How many lines of the log equal the text.
    int count(const std::string& line) const;

private:
    std::wstring root_;
};

// Sets an environment variable for as long as the object lives.
class ScopedEnvironment {
public:
    ScopedEnvironment(const wchar_t* name, const wchar_t* value);
    ~ScopedEnvironment();

private:
    std::wstring name_;
};

// Dispatches this thread's messages until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
void PumpFor(int ms);

// The executable's own folder.
std::wstring ProgramFolder();

}  // namespace stocura::win32_test
