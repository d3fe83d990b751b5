// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// A family name that Qt's font database knows as another name of an installed family.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Makes each alias a name of the installed family: a font asked for by an alias is that family's
// at once, with no search for fallback families. Says whether the family is there to be named.
bool nameFamilyAlso(const QString& family, const QStringList& aliases);

}  // namespace platform
