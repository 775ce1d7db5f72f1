#pragma once

#include "MvcCommand.h"

#include <string>
#include <vector>

// A command that writes what happens to it into a shared journal, so tests
// can check ownership (who deleted what) and which commands ran.
class CountingCommand : public skarven::foundation::CMvcCommand {
public:
    CountingCommand(int id, std::vector<std::string>& journal, BOOL executes = TRUE)
        : m_id(id), m_journal(journal), m_executes(executes)
    {
    }

    ~CountingCommand() override { Note("delete"); }

    UINT GetTypeID() override { return 1000; }
    void Describe(CString& text) override { text = "counting"; }

    BOOL Execute() override
    {
        Note("execute");
        return m_executes;
    }

    BOOL Unexecute() override
    {
        Note("unexecute");
        return TRUE;
    }

    int Id() const { return m_id; }

private:
    void Note(const char* what) { m_journal.push_back(std::string(what) + " " + std::to_string(m_id)); }

    int m_id;
    std::vector<std::string>& m_journal;
    BOOL m_executes;
};
