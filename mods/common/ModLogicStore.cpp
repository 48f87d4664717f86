// The logic's bot store (Bots\<prefix>_Bots.ini): reading it into the records and the Bots
// page, writing it back whole, the records themselves (the row's bots or a mod's own), a stored
// bot's name, model and skill as the window and the launch read them, the models' case, and the
// checks of the store (unreadable, the same name twice).
#include "mods/common/ModLogic.h"

#include "core/ModTable.h"
#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/BotFiles.h"
#include "mods/common/BotReaders.h"
#include "platform/Dialogs.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

const QString kDefault = QStringLiteral("Default");
// Saving erases stale bot sections up to this number only.
constexpr int kErasedSections = 32;
// A hand-edited count in the bot store must not make a load or a launch run for ever.
constexpr int kMaxStoredBots = 1024;

QString BotSection(int n)
{
    // Every load, save and launch names the sections of the first bots (a save up to
    // kErasedSections): those names are made once.
    static const QVector<QString> names = [] {
        QVector<QString> made;
        for (int i = 1; i <= kErasedSections; ++i)
            made << QStringLiteral("Bot ") + QString::number(i);
        return made;
    }();
    return n >= 1 && n <= kErasedSections ? names[n - 1] : QStringLiteral("Bot ") + QString::number(n);
}

using ModControls::NativePath;

} // namespace

namespace ModClasses {

QString ReadClassNumber(const QString& stored, int count, const QString& readDefault)
{
    bool ok = false;
    const int v = stored.trimmed().toInt(&ok);
    if (ok && v >= 1 && v <= count)
        return QString::number(v);
    return readDefault;
}

} // namespace ModClasses

QVector<TBot> TModLogic::Records() const
{
    TModRow* row = Row();
    if (!row)
        return {};
    if (!row->Profile.OwnBotRecords)
        return row->Bots;
    QVector<TBot> bots(row->RocBots.size());
    for (int i = 0; i < bots.size(); ++i)
        for (int k = 0; k < int(TRocBot{}.s.size()); ++k)
            bots[i][k] = row->RocBots[i][k];
    return bots;
}

void TModLogic::SetRecords(QVector<TBot> bots)
{
    TModRow* row = Row();
    if (!row)
        return;
    if (!row->Profile.OwnBotRecords) {
        row->Bots = bots;
        return;
    }
    row->Bots.clear();
    row->RocBots.resize(bots.size());
    for (int i = 0; i < bots.size(); ++i)
        for (int k = 0; k < int(TRocBot{}.s.size()); ++k)
            row->RocBots[i][k] = bots[i][k];
}

void TModLogic::ResizeRecords(int count)
{
    TModRow* row = Row();
    if (!row)
        return;
    count = qMax(0, count);
    if (row->Profile.OwnBotRecords)
        row->RocBots.resize(count);
    else
        row->Bots.resize(count);
}

QString TModLogic::StoreUnreadable() const
{
    const QString path = BotsIniPath();
    QByteArray bytes;
    QString why;
    // A file that reads is the usual case and costs one look (the name is resolved once, for
    // the file and the folder alike); only what exists and is no readable file is read for its
    // reason.
    const QFileInfo found(FileSys::Resolve(path));
    if (path.isEmpty() || (found.isFile() ? found.isReadable() : !found.isDir()))
        return QString();
    FileSys::ReadBytes(path, bytes, &why);
    return why.isEmpty() ? QString() : why + QStringLiteral(".");
}

QStringList TModLogic::ListedBotNames() const
{
    QStringList names;
    const QVector<TBot> bots = Records();
    for (int i = 0; i < bots.size() && i < State.BotCount; ++i)
        names << bots[i][0];
    return names;
}

QString TModLogic::SameNameBots() const
{
    return BotFiles::SameNameMessage(ListedBotNames());
}

QString TModLogic::StoredBotName(const TIniFile& store, const QString& section) const
{
    // A hand-edited name keeps the one name rule too, as typing would.
    return ModWriters::CleanBotName(store.ReadString(section, QStringLiteral("nom"), QStringLiteral("NewBot")),
                                    EngineReadsBotLines());
}

QStringList TModLogic::StoreNames(const TIniFile& store, int count, QVector<QPair<QString, QString>>* renamed) const
{
    const QString plain = QStringLiteral("NewBot");
    const bool engine = EngineReadsBotLines();
    struct TRead {
        QString Stored;        // as the store holds it
        bool Missing = false;  // no "nom" at all
        bool Named = false;    // a name the rule keeps something of
    };
    QVector<TRead> read(count);
    QStringList names;
    names.reserve(count);
    QHash<QString, int> storedTimes;
    for (int i = 0; i < count; ++i) {
        TRead& r = read[i];
        const QString section = BotSection(i + 1);
        r.Stored = store.ReadString(section, QStringLiteral("nom"), plain);
        // The plain name is what a missing key reads as: a second look with another default
        // tells a stored "NewBot" from none at all. An empty or blank name, or one of nothing a
        // name keeps, names the bot no more than a missing one.
        r.Missing = r.Stored == plain && store.ReadString(section, QStringLiteral("nom"), QString()).isEmpty();
        r.Named = !r.Missing && std::any_of(r.Stored.cbegin(), r.Stored.cend(),
                                            [engine](QChar c) { return ModWriters::IsBotNameChar(c, engine); });
        names << (r.Named ? ModWriters::CleanBotName(r.Stored, engine) : QString());
        if (r.Named)
            ++storedTimes[r.Stored.trimmed().toLower()];
    }
    // A name the store holds as it stands is the user's and stays, two of one name included (the
    // save and the launch refuse those). A name the rule changed into another bot's (two long
    // names one once cut to the limit) was made a duplicate by the rule: it takes a number within
    // the limit, the later in the store's order. Two stored names that are one already stay so.
    QStringList taken;
    for (int i = 0; i < count; ++i)
        if (read[i].Named && names[i] == read[i].Stored)
            taken << names[i];
    for (int i = 0; i < count; ++i) {
        if (!read[i].Named || names[i] == read[i].Stored)
            continue;
        if (storedTimes.value(read[i].Stored.trimmed().toLower()) < 2)
            names[i] = BotFiles::FreeName(names[i], taken);
        taken << names[i];
    }
    // The names made last, so that none takes a name a later bot of the store holds.
    BotFiles::NameTheUnnamed(names);
    // A bot the store names nowhere is not named to the user; every name the store holds that
    // now reads otherwise is.
    for (int i = 0; renamed && i < count; ++i)
        if (!read[i].Missing && names[i] != read[i].Stored)
            renamed->append({read[i].Stored, names[i]});
    return names;
}

QStringList TModLogic::ShownBotNames(const TIniFile& store, int count) const
{
    const int counted = qBound(0, store.ReadInteger(kDefault, QStringLiteral("numbot"), 0), kMaxStoredBots);
    return StoreNames(store, qMax(count, counted)).mid(0, qMax(count, 0));
}

void TModLogic::ShowRenamedBots(const QString& file, const QVector<QPair<QString, QString>>& renamed) const
{
    if (!renamed.isEmpty())
        Dialogs::ShowWarning(ModWriters::RenamedBotsNote(file, renamed), DialogParent());
}

QString TModLogic::FieldBotName(const QString& name) const
{
    QString kept;
    for (const QChar c : ModWriters::CleanBotName(name, EngineReadsBotLines()))
        if (!m_traits.ForbiddenNameChars.contains(c))
            kept += c;
    return kept.isEmpty() ? QStringLiteral("NewBot") : kept;
}

QStringList TModLogic::StoredBotNames() const
{
    // The mods without a choice of bot keep their bots in their own files, written when saved:
    // their launch writes no bot.
    const TModRow* row = Row();
    const QString path = BotsIniPath();
    if (!row || !row->HasBotSelector() || !m_traits.HasBotsPage || !FileSys::FileExists(path))
        return {};
    TIniFile store(path);
    store.BeginBatch();   // read once, not once a key
    const int numbot = qBound(0, store.ReadInteger(kDefault, QStringLiteral("numbot"), 0), kMaxStoredBots);
    return StoreNames(store, numbot);
}

// ---------------------------------------------------------------- bot store

void TModLogic::ReadDefaultSection(const TIniFile& store)
{
    if (TModView* v = View())
        ModStore::ReadRows(*v, store, StoreRows());
}

void TModLogic::ReadBotRecord(const TIniFile& store, const QString& section, TBot& bot)
{
    ModStore::ReadBotRows(store, section, BotStoreRows(), bot);
}

namespace {

// The rows in the order a save writes them: the template's rows that no row of the table places
// (by its key), then the table.
TStoreTable InWriteOrder(const TStoreTable& table, const TStoreTable& templ, bool botRows)
{
    TStoreTable rows;
    for (const TStoreRow& row : templ)
        if (!ModStore::RowOf(table, botRows ? QString() : kDefault, row.Key))
            rows << row;
    return rows + table;
}

TStoreTable Picked(const TStoreTable& rows, const QStringList& keys)
{
    TStoreTable picked;
    for (const QString& key : keys)
        for (const TStoreRow& row : rows)
            if (!row.Key.compare(key, Qt::CaseInsensitive))
                picked << row;
    return picked;
}

} // namespace

TStoreTable TModLogic::TemplateRows(const QStringList& keys) const
{
    // Without a bot list the store keeps only the count beside the mod's own rows.
    const auto list = [this] { return View() && View()->HasBotList(); };
    const bool skill = m_traits.DefaultSkillKey, chat = m_traits.ChatKeys;
    const auto withSkill = [list, skill] { return skill && list(); };
    const auto withChat = [list, chat] { return chat && list(); };
    // A value of the Bots and Chat pages, as the save finds them.
    const auto shown = [this](int TBotsPageValues::*field) {
        return [this, field] {
            return QString::number(View() ? View()->BotsPageValues().*field : TBotsPageValues{}.*field);
        };
    };
    const auto row = [](const QString& key, std::function<QString()> value, std::function<bool()> when) {
        TStoreRow r = ModStore::Kept(kDefault, key, std::move(value));
        r.When = std::move(when);
        return r;
    };
    const TStoreTable rows{
        row(QStringLiteral("numbot"), [this] { return QString::number(State.BotCount); }, nullptr),
        row(SkillKey(), shown(&TBotsPageValues::DefaultSkill), withSkill),
        row(QStringLiteral("spawnbot"), shown(&TBotsPageValues::SpawnBot), list),
        row(QStringLiteral("chatfreq"), shown(&TBotsPageValues::ChatFreq), withChat),
        row(QStringLiteral("chatfreq_kill"), shown(&TBotsPageValues::ChatFreqKill), withChat),
        row(QStringLiteral("chatfreq_died"), shown(&TBotsPageValues::ChatFreqDied), withChat),
    };
    return Picked(rows, keys);
}

TStoreTable TModLogic::TemplateChatRows() const
{
    return TemplateRows({QStringLiteral("chatfreq"), QStringLiteral("chatfreq_kill"), QStringLiteral("chatfreq_died")});
}

TStoreTable TModLogic::TemplateBotRows(const QStringList& keys) const
{
    TStoreTable rows{ModStore::KeptSlot(QStringLiteral("nom"), 0)};
    if (m_traits.ModeleKey)
        rows << ModStore::KeptSlot(QStringLiteral("modele"), 1);
    rows << ModStore::KeptSlot(SkillKey(), 2);
    return Picked(rows, keys);
}

bool TModLogic::WriteDefaultSection(TIniFile& store)
{
    const TModView* v = View();
    const TStoreTable templ =
        TemplateRows({QStringLiteral("numbot"), SkillKey(), QStringLiteral("spawnbot")}) + TemplateChatRows();
    return !v || ModStore::WriteRows(*v, store, InWriteOrder(StoreRows(), templ, false));
}

bool TModLogic::WriteBotRecord(TIniFile& store, const QString& section, const TBot& bot)
{
    const TStoreTable templ = TemplateBotRows({QStringLiteral("nom"), QStringLiteral("modele"), SkillKey()});
    return ModStore::WriteBotRows(store, section, InWriteOrder(BotStoreRows(), templ, true), bot);
}

void TModLogic::ClearBotList(TModView& v)
{
    Bots().clear();
    v.EmptyBotList();
    State.BotCount = 0;
    ClearBotFields();
}

void TModLogic::ListReadBots(TModView& v)
{
    const QVector<TBot>& bots = Bots();
    QStringList names;
    for (const TBot& bot : bots)
        names << bot[0];
    v.AddBotNames(names);
    State.BotCount = static_cast<int>(bots.size());
}

void TModLogic::ShowFirstBot(TModView& v)
{
    if (v.SelectFirstBot())
        ShowBot();
}

void TModLogic::ReadBotsIni()
{
    ReadBotStore(true);
}

void TModLogic::ReadBotStore(bool settings)
{
    TModView* v = View();
    if (v && !v->HasBotList() && m_traits.StoreWithoutBotsPage) {
        const UInit::TLoadingGuard loading;
        Bots().clear();
        State.BotCount = 0;
        if (const QString path = BotsIniPath(); settings && FileSys::FileExists(path))
            ReadDefaultSection(TIniFile(path));
        return;
    }
    if (!v || !v->HasBotList())
        return;
    const UInit::TLoadingGuard loading;
    ClearBotList(*v);
    QVector<TBot>& bots = Bots();

    const QString path = BotsIniPath();
    // Read once, not once a key: a store saved a moment ago is otherwise read again whole for
    // every key, until its time lies far enough behind. The batch's read also tells whether the
    // store reads: only one that does not (or a folder in its place) is looked at for a reason.
    TIniFile ini(path);
    const bool there = FileSys::FileExists(path);
    if (const QString why = there && ini.BeginBatch() ? QString() : StoreUnreadable(); !why.isEmpty()) {
        ModStore::ApplyDefaults(*v, StoreRows());
        Dialogs::ShowError(why + QStringLiteral("\r\nNo bot loaded."), v->DialogParent());
    } else if (!there) {
        // No store reads as a store without the keys: the first save then writes what a later
        // read would give.
        if (settings)
            ModStore::ApplyDefaults(*v, StoreRows());
        const bool outsideEditor = m_traits.OutsideBotEditor && !State.BotEditor.isEmpty();
        if (!outsideEditor)
            Dialogs::ShowWarning(QStringLiteral("Bots definition file empty. No bot loaded.\r\n"
                                                "You must create your own bots."),
                                 v->DialogParent());
    } else {
        const QString skillKey = SkillKey();
        const int numbot = qBound(0, ini.ReadInteger(kDefault, QStringLiteral("numbot"), 0),
                                  kMaxStoredBots);
        if (settings) {
            TBotsPageValues shown;
            shown.DefaultSkill = ini.ReadInteger(kDefault, skillKey, shown.DefaultSkill);
            shown.SpawnBot = ini.ReadInteger(kDefault, QStringLiteral("spawnbot"), shown.SpawnBot);
            if (m_traits.ChatKeys) {
                shown.ChatFreq = ini.ReadInteger(kDefault, QStringLiteral("Chatfreq"), shown.ChatFreq);
                shown.ChatFreqKill =
                    ini.ReadInteger(kDefault, QStringLiteral("Chatfreq_kill"), shown.ChatFreqKill);
                shown.ChatFreqDied =
                    ini.ReadInteger(kDefault, QStringLiteral("Chatfreq_died"), shown.ChatFreqDied);
            }
            v->ShowBotsPageValues(shown, m_traits.ChatKeys);
            ReadDefaultSection(ini);
        }

        int lowest = 0;
        int maxSkill = MaxSkill();
        v->BotSkillRange(lowest, maxSkill);
        bots.reserve(numbot);
        const QStringList models = ChooserModels();
        QVector<QPair<QString, QString>> renamed;
        const QStringList names = StoreNames(ini, numbot, &renamed);
        for (int n = 1; n <= numbot; ++n) {
            TBot bot = StoredBotFields(ini, n, skillKey, maxSkill, models);
            bot[0] = names[n - 1];
            ReadBotRecord(ini, BotSection(n), bot);
            bots.append(bot);
        }
        ShowRenamedBots(path, renamed);
    }
    ListReadBots(*v);
    // A mod with records of its own keeps them there (the list routines work on those).
    if (Row() && Row()->Profile.OwnBotRecords) {
        SetRecords(bots);
        bots.clear();
    }

    ShowFirstBot(*v);
}

bool TModLogic::WriteBotsIni(QString& error)
{
    const TModView* v = View();
    if (!v)
        return false;
    const QString target = FileSys::Resolve(BotsIniPath());
    // The key-by-key writes stay in memory; the store itself is replaced once, whole, so a
    // store that cannot be written keeps every byte it had, and no copy is left anywhere.
    TIniFile ini(target);
    if (!ini.BeginBatch()) {
        error = QStringLiteral("Can't read ") + NativePath(target) + QStringLiteral(".");
        return false;
    }
    const QVector<TBot> bots = Records();
    // Without a bot list the store keeps only the count and the mod's own rows.
    const bool list = v->HasBotList();
    bool ok = WriteDefaultSection(ini);
    const int count = qMin<int>(State.BotCount, bots.size());
    for (int i = 1; ok && i <= count; ++i)
        ok = WriteBotRecord(ini, BotSection(i), bots[i - 1]);
    for (int n = count + 1; ok && list && n <= kErasedSections; ++n)
        if (ini.SectionExists(BotSection(n)))
            ok = ini.EraseSection(BotSection(n));

    QString why = ini.LastError();
    if (ok) {
        FileSys::MakeDirs(QFileInfo(target).absolutePath());
        ok = ini.Commit();
        why = ini.LastError();
    }
    if (!ok) {
        error = QStringLiteral("Can't write ") + NativePath(target) +
                (why.isEmpty() ? QString() : QStringLiteral(": ") + why) + QStringLiteral(".");
        return false;
    }
    return true;
}

QStringList TModLogic::ChooserModels() const
{
    if (m_traits.Models == TModelSource::OwnFolder)
        return OfferedModels(UInit::ModModelNames(FileSys::JoinPath(ModDir(), QStringLiteral("models\\player"))));
    if (m_traits.Models == TModelSource::PlayerModels)
        return OfferedModels(UInit::PlayerModelNames());
    return {};
}

QStringList TModLogic::OfferedModels(QStringList models) const
{
    // Where the engine's tokenizer reads the bot lines, a model it would split is never written
    // (BotReaders::Model writes the default instead), so it is not offered either.
    const bool engine = EngineReadsBotLines();
    models.removeIf([engine](const QString& m) { return !BotReaders::IsLoadableModel(m, engine); });
    return models;
}

QString TModLogic::ShownModel(const QString& stored, const QStringList& models) const
{
    const TModRow* row = Row();
    if (models.isEmpty() || (row && row->Profile.ModelStorage != TModelStorage::Name))
        return stored;
    if (const QString listed = ModelWithFolderCase(stored, models); listed != stored || models.contains(stored))
        return listed;
    for (const QString& model : models)
        if (!model.compare(m_traits.DefaultModel, Qt::CaseInsensitive))
            return model;
    return models.first();
}

QString TModLogic::ModelWithFolderCase(const QString& stored, const QStringList& models)
{
    for (const QString& model : models)
        if (!model.compare(stored.trimmed(), Qt::CaseInsensitive))
            return model;
    return stored;
}

void TModLogic::MatchModelCase(QVector<TBot>& bots) const
{
    const TModView* v = View();
    if (!v)
        return;
    // A model the mod does not have is shown and saved as the default, never shown as nothing
    // while the save writes it back.
    const QStringList models = v->ModelItems();
    for (TBot& bot : bots)
        if (!bot[1].isEmpty())
            bot[1] = ShownModel(bot[1], models);
}

TBot TModLogic::StoredBotFields(const TIniFile& ini, int n, const QString& skillKey, int maxSkill,
                                const QStringList& models) const
{
    const QString section = BotSection(n);
    TBot bot;
    bot[0] = StoredBotName(ini, section);
    bot[1] = ini.ReadString(section, QStringLiteral("modele"), m_traits.ModeleDefault);
    if (m_traits.Models == TModelSource::ClassList && !m_traits.ClassesPerSide)
        bot[1] = ModClasses::ReadClassNumber(bot[1], m_traits.ClassNames.size(), m_traits.ModeleDefault);
    else if (m_traits.ModeleKey && m_traits.HasModelChooser)
        bot[1] = ShownModel(bot[1], models);
    const int low = BotSkillLow();
    const QString skill = ini.ReadString(section, skillKey, QString::number(low));
    bool ok = false;
    const int v = UInit::WholeNumber(skill, &ok);
    // A skill that is no whole number reads as the bot's own default (0), or the slider's low end.
    if (!ok)
        bot[2] = QString::number(low);
    else if (v > maxSkill && !m_traits.PlainSkillKey)
        bot[2] = QString::number(maxSkill);
    else if (v < low && !m_traits.PlainSkillKey)
        bot[2] = QString::number(low);   // below the slider: its low end ("Default" at 0)
    else
        bot[2] = skill;
    return bot;
}

TBot TModLogic::StoredBot(const TIniFile& store, int n, const QString& skillKey, int maxSkill) const
{
    TBot bot = StoredBotFields(store, n, skillKey, maxSkill, ChooserModels());
    // A name the store holds as it stands is the window's too; any other (none, a blank one, one
    // the rule changed) is launched under the name the window gives it among the store's bots.
    if (const QString stored = store.ReadString(BotSection(n), QStringLiteral("nom"), QString());
        stored.isEmpty() || bot[0] != stored)
        bot[0] = ShownBotNames(store, n).value(n - 1);
    // The slider shows a kept out-of-range skill at its nearer end.
    bool ok = false;
    const int skill = UInit::WholeNumber(bot[2], &ok);
    if (ok && (skill < BotSkillLow() || skill > maxSkill))
        bot[2] = QString::number(qBound(BotSkillLow(), skill, maxSkill));
    ModStore::ReadBotRows(store, BotSection(n), BotStoreRows(), bot);
    return bot;
}
