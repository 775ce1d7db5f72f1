#pragma once

#include <KRXEditLangConfig.h>

#include <test_files.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace langconfig_test {

using krx::test::ReadFile;
using krx::test::WriteFile;

// Compares everything a store can carry, field by field.
void ExpectSameGroups(KRXEditLangConfig& expected, KRXEditLangConfig& actual);
void ExpectSameTags(KRXEditLangConfig& expected, KRXEditLangConfig& actual);
void ExpectSameKeywords(KRXEditLangConfig& expected, KRXEditLangConfig& actual);
void ExpectSameCharSets(KRXEditLangConfig& expected, KRXEditLangConfig& actual);
void ExpectSameOptionsAndFont(KRXEditLangConfig& expected, KRXEditLangConfig& actual);

// The group name of index, or "" when none names it.
CString GroupName(KRXEditLangConfig& config, WORD index);
// The tag entered under key, or null (also for a null prefix entry).
KRXEditKeywordInfo* TagUnder(KRXEditLangConfig& config, const char* key);
KRXEditKeywordInfo* NewTag(const char* begin, const char* end, const char* escape, WORD group, int multiLine);
// Adds a group by name with the given colours; returns its index.
WORD AddGroup(KRXEditLangConfig& config, const char* name, COLORREF foreground, COLORREF background);

// Records the type of every message it is told about.
class RecordingObserver : public skarven::foundation::IObserver {
public:
    bool QueryGuid(const GUID& iid, void** out) override;
    int AddRef() override { return 1; }
    int Release() override { return 1; }
    void OnUpdate(skarven::foundation::ISubject* subject, skarven::foundation::IMessage* message) override;

    std::vector<UINT> types;
    skarven::foundation::ISubject* lastSubject = nullptr;
};

} // namespace langconfig_test
