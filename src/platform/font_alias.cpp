// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "platform/font_alias.h"

#include <fontconfig/fontconfig.h>

#include <string>

namespace platform {

namespace {

const FcChar8* bytes(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// The installed font whose first family name is `family`, among fontconfig's system fonts.
FcPattern* installedFont(const std::string& family) {
    FcFontSet* installed = FcConfigGetFonts(nullptr, FcSetSystem);
    if (!installed) return nullptr;
    for (int i = 0; i < installed->nfont; ++i) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(installed->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch &&
            family == reinterpret_cast<const char*>(name))
            return installed->fonts[i];
    }
    return nullptr;
}

// Fontconfig's set of the application's own fonts, made when there is none yet: adding a file
// that does not exist makes the set and adds nothing.
FcFontSet* applicationFonts() {
    if (FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetApplication)) return fonts;
    FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>("/nonexistent"));
    return FcConfigGetFonts(nullptr, FcSetApplication);
}

}  // namespace

void readFontConfiguration() {
    FcInit();
}

bool nameFontAlso(std::string_view family, std::initializer_list<std::string_view> aliases) {
    const FcPattern* font = installedFont(std::string(family));
    FcFontSet* application = font ? applicationFonts() : nullptr;
    if (!application) return false;
    FcPattern* named = FcPatternDuplicate(font);
    // Appended after the font's own names: Qt takes the first as the family and every other
    // name in the same language and style as another name of it.
    for (std::string_view alias : aliases)
        FcPatternAddString(named, FC_FAMILY, bytes(std::string(alias)));
    if (FcFontSetAdd(application, named)) return true;
    FcPatternDestroy(named);
    return false;
}

}  // namespace platform
