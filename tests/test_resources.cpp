// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The Windows resources, compiled by the MinGW resource compiler and read back: the icon
// group with its three images and the version information, all in Chinese (PRC). Also the
// version the program reports, and that the committed icons are what their source draws.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "app/program.h"

namespace {

// Parses a compiled .res file once into a flat list of records, then checks the bytes of those
// records against the icon and version layouts of Windows. initTestCase fills the list that the
// resource tests share, and they pick records from it by type and name through find. The byte
// readers and the string lookup work on raw offsets, so they rely on the caller to stay inside the
// data. The last two tests leave the list alone: one asks the application for its version, the
// other runs the icon program and compares its output with the committed files.
struct Resource {
    int type = -1, name = -1;  // numeric ids only: these resources use no names
    quint16 language = 0;
    QByteArray data;
};

// Little-endian: the bytes 04 08 give 0x0804. The cast to quint8 comes first because a plain char
// of 0x80 or more may be negative and would spill its sign into the high byte. Both `at` and `at +
// 1` must lie inside the data.
quint16 word(const QByteArray& data, qsizetype at) {
    return quint16(quint8(data[at]) | quint8(data[at + 1]) << 8);
}
quint32 dword(const QByteArray& data, qsizetype at) {
    return quint32(word(data, at)) | quint32(word(data, at + 2)) << 16;
}

// A .res file: a sequence of headers and data, each aligned to four bytes.
QList<Resource> readResources(const QByteArray& file) {
    QList<Resource> resources;
    qsizetype at = 0;
    // 32 bytes is the smallest header: two sizes (8), a numeric type and name (4 each) and 16
    // bytes of fixed fields. A shorter tail ends the loop.
    while (at + 32 <= file.size()) {
        const quint32 dataSize = dword(file, at), headerSize = dword(file, at + 4);
        Resource resource;
        qsizetype field = at + 8;
        // An id is either 0xffff and a number, or a NUL-terminated UTF-16 string. Both forms move
        // `field` past themselves, so type and name must be read in this order; a string leaves
        // the id at -1.
        auto ordinal = [&](int* id) {
            if (word(file, field) == 0xffff) {
                *id = word(file, field + 2);
                field += 4;
            } else {
                while (word(file, field) != 0) field += 2;
                field += 2;
            }
        };
        ordinal(&resource.type);
        ordinal(&resource.name);
        // The fixed fields start on a four-byte boundary, which a string id can miss: 26 becomes
        // 28, while 24 stays.
        field = (field + 3) & ~qsizetype(3);
        // The language follows a four-byte data version and two bytes of memory flags.
        resource.language = word(file, field + 6);
        resource.data = file.mid(at + headerSize, dataSize);
        // A 32-bit .res file opens with an empty record that only marks the format. Kept, it would
        // fail the language check.
        if (dataSize > 0) resources << resource;
        at = (at + headerSize + dataSize + 3) & ~qsizetype(3);
    }
    return resources;
}

// The value of a string in a version resource: key, NUL, padding, value, NUL (UTF-16).
QString versionString(const QByteArray& data, const QString& key) {
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2);
    // Searching with the closing NUL keeps the key from matching the start of a longer name.
    qsizetype at = text.indexOf(key + QChar(0));
    if (at < 0) return QStringLiteral("<missing>");
    at += key.size() + 1;
    while (at < text.size() && text[at] == QChar(0)) ++at;
    const qsizetype end = text.indexOf(QChar(0), at);
    return text.mid(at, end - at);
}

constexpr int kIcon = 3, kGroupIcon = 14, kVersion = 16;
constexpr quint16 kChinesePrc = 0x0804;

}  // namespace

class ResourcesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QFile file(qEnvironmentVariable("DOORPLATE_RES"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        resources_ = readResources(file.readAll());
        QVERIFY(!resources_.isEmpty());
    }

    void everythingIsChinesePrc() {
        for (const Resource& resource : resources_) QCOMPARE(resource.language, kChinesePrc);
    }

    void iconGroupHasThreeImages() {
        const Resource* group = find(kGroupIcon, -1);
        QVERIFY(group);
        const QByteArray& dir = group->data;
        // The group starts with three words: reserved, type and image count.
        QCOMPARE(word(dir, 2), quint16(1));  // icons, not cursors
        QCOMPARE(word(dir, 4), quint16(3));
        const struct { int size, bits; } expected[] = {{32, 1}, {32, 4}, {16, 4}};
        for (int i = 0; i < 3; ++i) {
            // Entries of 14 bytes follow the 6-byte header, so they start at 6, 20 and 34.
            const qsizetype entry = 6 + 14 * i;
            QCOMPARE(int(quint8(dir[entry])), expected[i].size);
            QCOMPARE(int(quint8(dir[entry + 1])), expected[i].size);
            QCOMPARE(int(word(dir, entry + 6)), expected[i].bits);
            // The entry's last word is the name of the icon resource that holds its pixels.
            const Resource* image = find(kIcon, word(dir, entry + 12));
            QVERIFY(image);
            QCOMPARE(qsizetype(dword(dir, entry + 8)), image->data.size());
            // BITMAPINFOHEADER: the height counts the colour bits and the mask.
            QCOMPARE(int(dword(image->data, 4)), expected[i].size);
            QCOMPARE(int(dword(image->data, 8)), 2 * expected[i].size);
            QCOMPARE(int(word(image->data, 14)), expected[i].bits);
        }
    }

    void versionInformation() {
        const Resource* version = find(kVersion, 1);
        QVERIFY(version);
        const QByteArray& data = version->data;
        // The signature 0xFEEF04BD as stored, low byte first; the fixed version fields are counted
        // from it.
        const qsizetype fixed = data.indexOf(QByteArray("\xbd\x04\xef\xfe", 4));
        QVERIFY(fixed > 0);
        QCOMPARE(dword(data, fixed + 8), quint32(0x00010000));   // file version 1,0,...
        QCOMPARE(dword(data, fixed + 12), quint32(0));           // ...0,0
        QCOMPARE(dword(data, fixed + 16), quint32(0x00010000));  // product version
        QCOMPARE(versionString(data, "FileVersion"), QStringLiteral("1.00"));
        QCOMPARE(versionString(data, "ProductVersion"), QStringLiteral("1.00"));
        QCOMPARE(versionString(data, "FileDescription"), QStringLiteral("门牌灯设置"));
        // This key has children and no value, so only its presence is tested, not the text
        // returned.
        QVERIFY(versionString(data, "StringFileInfo") != "<missing>");
        QVERIFY(
            QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2)
                .contains(QStringLiteral("080404B0")));
        // The UTF-16 bytes of an 11-letter key. The length is given because the text would
        // otherwise end at its first NUL.
        const qsizetype translation =
            data.indexOf(QByteArray("T\0r\0a\0n\0s\0l\0a\0t\0i\0o\0n\0", 22));
        QVERIFY(translation > 0);
        // 22 bytes of key and 2 of terminator, then padding. Skipping zero words stops at the
        // language, which is not zero.
        qsizetype value = translation + 24;
        while (word(data, value) == 0) value += 2;
        QCOMPARE(word(data, value), quint16(0x0804));
        // Code page 1200 is 0x04B0, the second half of the 080404B0 checked above.
        QCOMPARE(word(data, value + 2), quint16(1200));
    }

    void programReportsItsVersion() {
        app::prepareApplication();
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.00"));
    }

    // The committed icons are exactly what their drawing program makes.
    void iconsAreUpToDate() {
        QTemporaryDir out;
        // Drawn into a temporary folder, so the committed icons stay untouched. A program that
        // cannot start or crashes returns a negative code and fails here too.
        QCOMPARE(QProcess::execute(qEnvironmentVariable("DOORPLATE_MAKE_ICONS"), {out.path()}), 0);
        const QDir committed(qEnvironmentVariable("DOORPLATE_RES_DIR"));
        for (const char* file :
             {"app.ico", "icons/16.png", "icons/32.png", "icons/48.png", "icons/256.png"}) {
            QFile made(out.filePath(file)), kept(committed.filePath(file));
            QVERIFY(made.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
            QVERIFY2(made.readAll() == kept.readAll(),
                     qPrintable(QString::fromLatin1(file) + " differs: run res/make-icons.sh"));
        }
    }

  private:
    // A negative name matches the first record of the type. The pointer goes into resources_ and
    // holds while that list is unchanged.
    const Resource* find(int type, int name) const {
        for (const Resource& resource : resources_)
            if (resource.type == type && (name < 0 || resource.name == name)) return &resource;
        return nullptr;
    }

    QList<Resource> resources_;
};

QTEST_MAIN(ResourcesTest)
#include "test_resources.moc"
