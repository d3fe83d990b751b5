// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "platform/font_alias.h"

#include <qpa/qplatformfontdatabase.h>

#include <QFontDatabase>

namespace platform {

bool nameFamilyAlso(const QString& family, const QStringList& aliases) {
    // Also reads the font database, which must be there for an alias to join a family.
    if (!QFontDatabase::hasFamily(family)) return false;
    for (const QString& alias : aliases)
        QPlatformFontDatabase::registerAliasToFontFamily(family, alias);
    return true;
}

}  // namespace platform
