// The main window's bot selector ("Current Bot for"), for every mod with a choice of bot by its
// registration: the input's last byte picks the mod, the one before it the bot to choose; the
// input begins with the Mods file (a string ending in "\" and another byte), the rest is QOR.ini. Choosing the mod lists its usable bots (UInit::ListModBots), each
// once, and selects the remembered "Last Bot" or none; choosing a bot stores it so that the mod
// chosen again (QOR.ini read afresh) selects that bot, with every other line of QOR.ini kept
// byte for byte and every other key reading as before, and choosing it again changes nothing.
#include "FuzzMods.h"

#include "ui/UMain.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QComboBox>

namespace {

using TEntry = Fuzz::TIniEntry;

QList<TEntry> Snapshot(const TIniFile& ini)
{
    return Fuzz::IniEntries(ini);
}

QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

struct TSelectorMod {
    TModRow* Row;
    QString ModsFile;
};

std::vector<TSelectorMod>& Selectors()
{
    static std::vector<TSelectorMod> mods;
    return mods;
}

TMain& Window()
{
    static TMain* main = new TMain;
    return *main;
}

// The mod chosen with its button, as the user does; the selector then shows its bots.
void Choose(TMain& main, const TModRow& row)
{
    main.ModButtonClick(row.Key);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Init(argc, argv);
    // The main window first: its start reads the settings store, and the folders set below
    // must be the scratch folder's.
    Window();
    Fuzz::InitPrograms();
    for (TModRow& row : ModTable::Rows()) {
        if (!row.HasBotSelector())
            continue;
        for (const QString& bot : Fuzz::OfferedBots(row))
            Fuzz::Install(row, bot);
        const QString path = UInit::ModsIniPath(row.ListKey);
        Selectors().push_back({&row, path});
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const TSelectorMod& mod = Selectors()[input.ConsumeIntegral<uint8_t>() % Selectors().size()];
    const uint8_t pick = input.ConsumeIntegral<uint8_t>();
    const QByteArray mods = QByteArray::fromStdString(input.ConsumeRandomLengthString(4096));
    const QByteArray bytes = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    const TModRow& row = *mod.Row;
    const QString ini = UInit::AppFile(QStringLiteral("QOR.ini"));
    Fuzz::Put(mod.ModsFile, mods);
    Fuzz::Put(ini, bytes);
    Fuzz::World().Dialogs.Shown.clear();

    TMain* main = &Window();
    QComboBox& box = *main->BotSelector();
    Choose(*main, row);
    const QStringList items = Items(box);
    FUZZ_CHECK(items == UInit::UsableBots(row.ListKey, row.Dir), Fuzz::Shown(items));
    FUZZ_CHECK(QSet<QString>(items.cbegin(), items.cend()).size() == items.size(), Fuzz::Shown(items));
    const QString last = TIniFile(ini).ReadString(row.ListKey, QStringLiteral("Last Bot"), QString());
    const int current = box.currentIndex();
    if (current >= 0)
        FUZZ_CHECK(items[current].trimmed() == last.trimmed(), Fuzz::Shown(items[current]) + QStringLiteral(" for ") + Fuzz::Shown(last));
    else
        FUZZ_CHECK(!items.contains(last.trimmed()) && box.currentText().isEmpty(), Fuzz::Shown(last) + QStringLiteral(" / ") + Fuzz::Shown(box.currentText()));
    if (items.isEmpty())
        return 0;

    // The user picks a bot: it is remembered for the mod.
    const QList<TEntry> before = Snapshot(TIniFile(ini));
    const int chosen = pick % items.size();
    box.setCurrentIndex(chosen);
    main->CB_SelectBotChange();
    const QByteArray saved = Fuzz::Get(ini);
    if (!Fuzz::World().Dialogs.Shown.isEmpty()) {
        FUZZ_CHECK(saved == bytes, QStringLiteral("a failed store changed QOR.ini"));
        return 0;
    }
    FUZZ_CHECK(Fuzz::LinesChanged(Fuzz::RawLines(bytes, true), Fuzz::RawLines(saved, true)) <= 1,
               Fuzz::Shown(FileSys::Decode(bytes)) + QStringLiteral("\n->\n") + Fuzz::Shown(FileSys::Decode(saved)));
    Fuzz::Reload(ini);
    const auto lastBot = [&](const TEntry& e) {
        return Fuzz::Bare(e.Section).compare(row.ListKey, Qt::CaseInsensitive) == 0 &&
               Fuzz::Bare(e.Key).compare(QLatin1String("Last Bot"), Qt::CaseInsensitive) == 0;
    };
    QList<TEntry> kept = before;
    QList<TEntry> after = Snapshot(TIniFile(ini));
    kept.removeIf(lastBot);
    after.removeIf(lastBot);
    FUZZ_CHECK(after == kept, QStringLiteral("other keys changed"));

    // The mod chosen again selects the bot picked.
    box.setCurrentIndex(-1);
    Choose(*main, row);
    FUZZ_CHECK(box.currentIndex() >= 0 && box.currentText() == items[chosen],
               Fuzz::Shown(items[chosen]) + QStringLiteral(" selected again as ") + Fuzz::Shown(box.currentText()));
    main->CB_SelectBotChange();
    FUZZ_CHECK(Fuzz::Get(ini) == saved, QStringLiteral("choosing the same bot again changed QOR.ini"));
    return 0;
}
