// Map comments (Maps/<mod>_mapcom.ini, AccessMapComment): the file is the input but for its last
// bytes, which pick the focused map (a section of the file or an awkward name) and the text typed
// into the comment memo. What the memo shows after a read is the stored comment; a write of the
// typed text reads back as that text, and every other map keeps its comment.
#include "FuzzSupport.h"

#include "core/UInit.h"
#include "core/UQOR_Maps.h"
#include "platform/IniFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QListWidget>
#include <QPlainTextEdit>

namespace {

const char* const kAwkward[] = {
    "de_dust", " spaced ", "[x]", "a=b", ";c", "caf\xc3\xa9", "\xef\xbb\xbfmark", "x\ty", "map]",
    "\"q\"", "#13#10", "", "Default",
};

const QString kFile = QStringLiteral("fuzz_mapcom.ini");

// Every map's comment as the file holds it.
QMap<QString, QString> Comments(const QString& path)
{
    QMap<QString, QString> all;
    const TIniFile ini(path);
    for (const QString& s : ini.ReadSections())
        if (!all.contains(s.toCaseFolded()))
            all.insert(s.toCaseFolded(), ini.ReadString(s, QStringLiteral("comment"), QString()));
    return all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Init(argc, argv);
    UInit::AppPath = Fuzz::Scratch(QStringLiteral("program"));
    QDir().mkpath(UInit::AppPath + QStringLiteral("/Maps"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The choices come from the end: how much of the input is the typed text, and the map.
    const size_t choiceBytes = std::min<size_t>(size, 4);
    FuzzedDataProvider fdp(data + size - choiceBytes, choiceBytes);
    const QByteArray rest = Fuzz::Bytes(data, size - choiceBytes);
    const qsizetype split = rest.size() - qMin<qsizetype>(rest.size(), fdp.ConsumeIntegralInRange<int>(0, 64));
    const QByteArray file = rest.left(split);
    const QString typed = QString::fromUtf8(rest.mid(split));
    const QString path = UInit::AppPath + QStringLiteral("/Maps/") + kFile;
    Fuzz::Put(path, file);
    TIniFile::FlushCache();

    const QStringList sections = TIniFile(path).ReadSections();
    const int pick = fdp.ConsumeIntegralInRange<int>(0, int(sections.size() + std::size(kAwkward)) - 1);
    const QString map = pick < sections.size() ? sections[pick] : QString::fromUtf8(kAwkward[pick - sections.size()]);
    static QListWidget available;
    available.clear();
    available.addItem(map);
    available.setCurrentRow(0);

    // A read shows the stored comment, its line breaks as the memo keeps them.
    static QPlainTextEdit memo;
    memo.clear();
    FUZZ_CHECK(UQOR::AccessMapComment(&available, kFile, QStringLiteral("Read"), &memo), QString());
    QString stored;
    UQOR::AccessMapComment(&available, kFile, QStringLiteral("Read"), stored);

    // The typed text, as the memo holds it, is what a read gives back after the write. A
    // text with "#13#10" of its own reads that as a line break (the file's form for one).
    memo.setPlainText(typed);
    const QString shown = memo.toPlainText();
    const QMap<QString, QString> before = Comments(path);
    const QByteArray bytesBefore = Fuzz::Get(path);
    if (!UQOR::AccessMapComment(&available, kFile, QStringLiteral("Write"), &memo)) {
        FUZZ_CHECK(Fuzz::Get(path) == bytesBefore, QStringLiteral("a refused write changed the file"));
        return 0;
    }
    TIniFile::FlushCache();
    static QPlainTextEdit again;
    again.clear();
    UQOR::AccessMapComment(&available, kFile, QStringLiteral("Read"), &again);
    // The list entry's map is its text up to the first blank; without one nothing is written.
    const bool named = !map.section(QLatin1Char(' '), 0, 0).isEmpty();
    if (named && !shown.contains(QLatin1String("#13#10")) && !shown.contains(QLatin1Char('\r')))
        FUZZ_CHECK(again.toPlainText() == shown,
                   Fuzz::Shown(shown) + QStringLiteral(" reads back as ") + Fuzz::Shown(again.toPlainText()));
    // One map's comment changed at most; every other map keeps its own.
    const QMap<QString, QString> after = Comments(path);
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        FUZZ_CHECK(after.contains(it.key()), QStringLiteral("[%1] went").arg(Fuzz::Shown(it.key())));
        if (after.value(it.key()) != it.value())
            changed << it.key();
    }
    FUZZ_CHECK(changed.size() <= 1, Fuzz::Shown(changed));
    return 0;
}
