#pragma once

#include "ThemeApiSeam.h"

#include <string>
#include <utility>
#include <vector>

// Replaces bound visual-styles entry points for the life of the object and
// puts the real ones (and the real Windows version) back afterwards.
class ThemeFakes {
public:
    ThemeFakes() = default;
    ~ThemeFakes()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            skarven::foundation::KRXThemeApiSeam::ReplaceEntryPoint(it->first.c_str(), it->second);
        skarven::foundation::KRXThemeApiSeam::OverrideWindowsMajorVersion(-1);
    }
    ThemeFakes(const ThemeFakes&) = delete;
    ThemeFakes& operator=(const ThemeFakes&) = delete;

    template <class F>
    void Replace(const char* name, F fake)
    {
        using skarven::foundation::KRXThemeApiSeam::EntryPoint;
        saved_.emplace_back(name, skarven::foundation::KRXThemeApiSeam::ReplaceEntryPoint(
                                      name, reinterpret_cast<EntryPoint>(fake)));
    }
    void Remove(const char* name) { Replace(name, static_cast<void (*)()>(nullptr)); }
    void WindowsVersion(int major) { skarven::foundation::KRXThemeApiSeam::OverrideWindowsMajorVersion(major); }

private:
    std::vector<std::pair<std::string, skarven::foundation::KRXThemeApiSeam::EntryPoint>> saved_;
};
