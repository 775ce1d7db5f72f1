/*
 * Carries a configuration's options, colour groups and font to and from the application's profile,
 * through the CWinApp object. Reader and writer build the same key paths from their section, so a
 * pair made with the same section finds each other's values. The reader passes each current value
 * as the default, so a value missing from the profile changes nothing. Neither side creates colour
 * groups: both walk the group names the configuration already has, so the groups must be in place
 * before the reader runs.
 */
#include "KRXEditLangConfigReg.h"

#include <afxwin.h>

namespace {

// Sections are key paths below the program's key; the store's key names are
// appended to them. An empty section puts them right below the program's
// key: a lone backslash would make them absolute paths.
CString WithBackslash(const char* section)
{
    // A null section counts as empty. "Languages\Cpp" becomes "Languages\Cpp\", and appending
    // "Editor" then gives "Languages\Cpp\Editor"; a section that already ends in a backslash is
    // left alone.
    CString path(section ? section : "");
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\')
        path += '\\';
    return path;
}

int GetInt(CWinApp* app, const CString& key, const char* value, int current)
{
    // GetProfileInt returns an unsigned value; the cast brings a negative setting back, so a
    // stored -1 is read as -1 and not as 4294967295.
    return static_cast<int>(app->GetProfileInt(key, value, current));
}

CString ColorGroupKey(const CString& section, const CString& name)
{
    // Section "Cpp\" and group "Comment" give "Cpp\Color Groups\Comment". Reader and writer both
    // take their keys from here, so a change of layout reaches both.
    return section + "Color Groups\\" + name;
}

} // namespace

KRXEditLangConfigRegReader::KRXEditLangConfigRegReader(const char* section) : m_section(WithBackslash(section)) {}

BOOL KRXEditLangConfigRegReader::Read(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    // The parts run from left to right and stop at the first that returns FALSE. A value absent
    // from the profile is no failure, so with an application object these base versions succeed;
    // an override can end the chain.
    return ReadEditor(config) && ReadColorGroups(config) && ReadFont(config);
}

BOOL KRXEditLangConfigRegReader::ReadEditor(KRXEditLangConfig* config)
{
    CWinApp* app = AfxGetApp();
    if (!app || !config)
        return FALSE;
    const CString key = m_section + "Editor";
    // Each option goes through its setter, and the getter supplies the default, so with an empty
    // profile every setter is given the value already in place.
    config->SetTabSize(GetInt(app, key, "TabSize", config->GetTabSize()));
    config->SetAutoIndent(GetInt(app, key, "AutoIndent", config->GetAutoIndent()));
    config->SetShowWhitespace(GetInt(app, key, "ShowWhitespace", config->GetShowWhitespace()));
    config->SetVirtualWhitespace(GetInt(app, key, "VirtualWhitespace", config->GetVirtualWhitespace()));
    config->SetReplaceTabs(GetInt(app, key, "ReplaceTabs", config->GetReplaceTabs()));
    config->SetMatchCase(GetInt(app, key, "MatchCase", config->GetMatchCase()));
    return TRUE;
}

BOOL KRXEditLangConfigRegReader::ReadColorGroups(KRXEditLangConfig* config)
{
    CWinApp* app = AfxGetApp();
    if (!app || !config)
        return FALSE;
    const KRXEditWordMap& names = config->GetGroupNameIndex();
    POSITION pos = names.GetStartPosition();
    while (pos) {
        CString name;
        WORD index = 0;
        // The position moves on here, before the checks below, so their continue statements cannot
        // loop on the same name. The body changes only the group's fields, never the map being
        // walked.
        names.GetNextAssoc(pos, name, index);
        // A name may carry an index without a group behind it; it is passed over and the other
        // names are still read.
        if (index >= config->GetColorGroupCount())
            continue;
        KRXEditColorInfo* info = config->GetColorGroup(index);
        if (!info)
            continue;
        const CString key = ColorGroupKey(m_section, name);
        info->m_backAutomatic = GetInt(app, key, "BackColorAutomatic", info->m_backAutomatic) != 0;
        info->m_foreAutomatic = GetInt(app, key, "ForeColorAutomatic", info->m_foreAutomatic) != 0;
        // Colours take the unsigned result as it is. The writer casts them to int only to fit
        // WriteProfileInt, and the bits survive the round trip.
        info->m_background = app->GetProfileInt(key, "Background", info->m_background);
        info->m_foreground = app->GetProfileInt(key, "Foreground", info->m_foreground);
        // The registry can hold a text of any length, so it is cut to the same limit that loading
        // from an archive applies.
        info->m_displayName = KRXEditLangConfig::CapText(
            app->GetProfileString(key, "DisplayName", info->m_displayName), KRXEditLangConfig::MaxDisplayName);
        info->m_configurable = GetInt(app, key, "Configurable", info->m_configurable) != 0;
    }
    return TRUE;
}

BOOL KRXEditLangConfigRegReader::ReadFont(KRXEditLangConfig* config)
{
    CWinApp* app = AfxGetApp();
    if (!app || !config)
        return FALSE;
    const CString key = m_section + "Font";
    config->SetFontFace(app->GetProfileString(key, "Facename", config->GetFontFace()));
    config->SetFontSize(GetInt(app, key, "Size", config->GetFontSize()));
    config->SetBold(GetInt(app, key, "Bold", config->GetBold()));
    config->SetItalic(GetInt(app, key, "Italic", config->GetItalic()));
    return TRUE;
}

KRXEditLangConfigRegWriter::KRXEditLangConfigRegWriter(const char* section) : m_section(WithBackslash(section)) {}

BOOL KRXEditLangConfigRegWriter::Write(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    // Values written before a failure stay in the registry; nothing is rolled back, so the profile
    // can then hold a mix of new and old settings.
    return WriteEditor(config) && WriteColorGroups(config) && WriteFont(config);
}

BOOL KRXEditLangConfigRegWriter::WriteEditor(KRXEditLangConfig* config)
{
    CWinApp* app = AfxGetApp();
    if (!app || !config)
        return FALSE;
    const CString key = m_section + "Editor";
    // Value names must match those in ReadEditor letter for letter apart from case; a name changed
    // on one side only would make the reader fall back to its default without any error.
    return app->WriteProfileInt(key, "TabSize", config->GetTabSize()) &&
           app->WriteProfileInt(key, "AutoIndent", config->GetAutoIndent()) &&
           app->WriteProfileInt(key, "ShowWhitespace", config->GetShowWhitespace()) &&
           app->WriteProfileInt(key, "VirtualWhitespace", config->GetVirtualWhitespace()) &&
           app->WriteProfileInt(key, "ReplaceTabs", config->GetReplaceTabs()) &&
           app->WriteProfileInt(key, "MatchCase", config->GetMatchCase());
}

BOOL KRXEditLangConfigRegWriter::WriteColorGroups(KRXEditLangConfig* config)
{
    CWinApp* app = AfxGetApp();
    if (!app || !config)
        return FALSE;
    const KRXEditWordMap& names = config->GetGroupNameIndex();
    POSITION pos = names.GetStartPosition();
    while (pos) {
        CString name;
        WORD index = 0;
        names.GetNextAssoc(pos, name, index);
        if (index >= config->GetColorGroupCount())
            continue;
        const KRXEditColorInfo* info = config->GetColorGroup(index);
        if (!info)
            continue;
        const CString key = ColorGroupKey(m_section, name);
        // The first refused value ends the whole walk, and through the FALSE returned here Write
        // also leaves out the font.
        if (!app->WriteProfileInt(key, "BackColorAutomatic", info->m_backAutomatic) ||
            !app->WriteProfileInt(key, "ForeColorAutomatic", info->m_foreAutomatic) ||
            !app->WriteProfileInt(key, "Background", static_cast<int>(info->m_background)) ||
            !app->WriteProfileInt(key, "Foreground", static_cast<int>(info->m_foreground)) ||
            !app->WriteProfileString(key, "DisplayName", info->m_displayName) ||
            !app->WriteProfileInt(key, "Configurable", info->m_configurable))
            return FALSE;
    }
    return TRUE;
}

BOOL KRXEditLangConfigRegWriter::WriteFont(KRXEditLangConfig* config)
{
    CWinApp* app = AfxGetApp();
    if (!app || !config)
        return FALSE;
    const CString key = m_section + "Font";
    return app->WriteProfileString(key, "Facename", config->GetFontFace()) &&
           app->WriteProfileInt(key, "Size", config->GetFontSize()) &&
           app->WriteProfileInt(key, "Bold", config->GetBold()) &&
           app->WriteProfileInt(key, "Italic", config->GetItalic());
}
