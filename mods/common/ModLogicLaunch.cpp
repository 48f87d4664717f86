// The logic's launch: the checks run before a game starts (the store readable, the Mods file's
// lines within what the bot program and the game read, no two bots of one name) and the files
// written for it: liblist.gam, the bot file with its placeholders bound to the record slots, and
// the bind lines into config.cfg.
#include "mods/common/ModLogic.h"

#include "core/ModTable.h"
#include "core/UInit.h"
#include "mods/common/BotFiles.h"
#include "mods/common/BotReaders.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

namespace {

const QString kDefault = QStringLiteral("Default");

using ModControls::NativePath;

} // namespace

bool TModLogic::CheckLaunchInputs(QString& error) const
{
    if (const QString why = StoreUnreadable(); !why.isEmpty()) {
        error = why + QStringLiteral("\r\nThe bots can't be written: the game is not started.");
        return false;
    }
    // The selected bot's lines reach the files the bot program and the game read, which take a
    // line only up to a length: past it the rest runs as another command, or a hand-edited line
    // of a megabyte is copied into the bot file once per bot.
    // The file is read as ReadLines reads it, and its lines are looked at in place: the lines
    // of the other bots' sections are passed over uncopied.
    QByteArray bytes;
    if (!FileSys::ReadBytes(ModsIniPath(), bytes))
        return true;
    const QString text = FileSys::Decode(bytes);
    QList<QStringView> lines;
    QList<QStringView> ends;
    FileSys::SplitKeepingEnds(QStringView(text), lines, ends);
    const QString section = UInit::SelectedBot.trimmed();
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView t = lines[i].trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            inSection = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || t.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = t.left(eq).trimmed().toString();
        const qsizetype bytes = t.mid(eq + 1).trimmed().toUtf8().size();
        // A line at most reaches a .cfg the game runs: 1,023 bytes. An addbot template is
        // measured again as it is written, line by line once its placeholders are filled
        // (LongBotFileLine); this bound keeps one stored absurdly long from being filled once
        // per bot.
        const qsizetype most = 1023;
        if (bytes > most) {
            error = QStringLiteral("Line %1 of %2 (%3 of [%4]) is %5 bytes long: the game reads at most %6 "
                                   "bytes of a line.\r\nShorten it: the game is not started.")
                        .arg(i + 1)
                        .arg(NativePath(FileSys::Resolve(ModsIniPath())), key, UInit::SelectedBot)
                        .arg(bytes)
                        .arg(most);
            return false;
        }
    }
    return true;
}

bool TModLogic::CheckLaunch(QString& error) const
{
    error = BotFiles::SameNameMessage(StoredBotNames());
    return error.isEmpty();
}

// ---------------------------------------------------------------- launch writers

QStringList TModLogic::LiblistLines(const QString& dll) const
{
    return ModWriters::Liblist(m_traits.Liblist, dll);
}

QStringList TModLogic::LaunchLiblistLines() const
{
    const TIniFile mods(ModsIniPath());
    return LiblistLines(mods.ReadString(UInit::SelectedBot, QStringLiteral("dll"), m_traits.DefaultDll));
}

bool TModLogic::WriteLiblist(QString& error)
{
    if (!FileSys::DirectoryExists(ModDir())) {
        error = QStringLiteral("Can't find ") + NativePath(ModDir());
        return false;
    }
    return ModWriters::WriteLiblist(ModDir(), LaunchLiblistLines(), ModsIniPath(), error);
}

ModWriters::TPlaceholderTable TModLogic::Placeholders(const QString& skillKey) const
{
    return ModWriters::TemplatePlaceholders(skillKey, {}, {}, {}, EngineReadsBotLines());
}

QStringList TModLogic::BotFileHeader(const TBotFileContext& c) const
{
    QStringList lines = ModWriters::BotFileHeader(c.Template, m_traits.PauseLine, c.DefaultSkill);
    if (m_traits.AkimbotLines && c.Section == QStringLiteral("Akimbot"))
        lines << ModWriters::AkimbotRateLines(c.Store);
    return lines;
}

QStringList TModLogic::BotFileTrailer(const TBotFileContext& c) const
{
    if (m_traits.AkimbotLines && c.Section == QStringLiteral("Akimbot"))
        return {ModWriters::AkimbotLastLine()};
    return {};
}

ModWriters::TPlaceholderTable TModLogic::BoundPlaceholders(const QString& skillKey) const
{
    return BindSlots(Placeholders(skillKey), skillKey);
}

ModWriters::TPlaceholderTable TModLogic::BindSlots(ModWriters::TPlaceholderTable table, const QString& skillKey) const
{
    const TStoreTable rows = BotStoreRows();
    for (ModWriters::TPlaceholder& p : table) {
        if (p.Key.isEmpty())
            continue;
        if (!p.Key.compare(QLatin1String("nom"), Qt::CaseInsensitive))
            p.Slot = 0;
        else if (!p.Key.compare(QLatin1String("modele"), Qt::CaseInsensitive))
            p.Slot = 1;
        else if (!p.Key.compare(skillKey, Qt::CaseInsensitive))
            p.Slot = 2;
        for (const TStoreRow& row : rows)
            if (row.Slot >= 0 && (!row.When || row.When()) && !row.Key.compare(p.Key, Qt::CaseInsensitive))
                p.Slot = row.Slot;
    }
    return table;
}

ModWriters::TFillOptions TModLogic::ReaderOptions(const TBotFileContext& c) const
{
    ModWriters::TFillOptions options = FillOptions();
    options.Reader = c.Reader ? c.Reader : &BotReaders::For(c.Section);
    options.SkillLow = BotSkillLow();
    options.SkillHigh = MaxSkillOf(c.MaxSkill);
    options.ModelDefault = m_traits.DefaultModel;
    const TModRow* row = Row();
    options.NumberedModels = row && row->Profile.ModelStorage != TModelStorage::Name;
    options.Choices = m_traits.Choices;
    if (BotSkillLow() == 0)
        options.Choices.append({QStringLiteral("<skill>"), QStringLiteral("0"), BotReaders::TChoiceKind::DefaultSkill});
    return options;
}

QStringList TModLogic::BotEntry(const TBotFileContext& c, const QString& templ,
                                const ModWriters::TPlaceholderTable& table, const ModWriters::TFillOptions& options,
                                int n) const
{
    const TBot bot = StoredBot(c.Store, n, c.SkillKey, MaxSkillOf(c.MaxSkill));
    return ModWriters::FillTemplate(templ, table, c.Store, n, options, &bot);
}

QStringList TModLogic::BotFileLines(const TBotFileContext& c) const
{
    QStringList lines = BotFileHeader(c);
    const ModWriters::TPlaceholderTable table = BoundPlaceholders(c.SkillKey);
    const ModWriters::TFillOptions options = ReaderOptions(c);
    for (int i = 1; i <= c.SpawnBot; ++i)
        lines << BotEntry(c, c.Template, table, options, i);
    lines << BotFileTrailer(c);
    return lines;
}

int TModLogic::MostBots()
{
    // On a listen server the host takes one of the 32 player slots.
    return UInit::DedicatedSetting == QLatin1String("O") ? ModWriters::MaxBotEntries
                                                         : ModWriters::MaxBotEntries - 1;
}

void TModLogic::WithBotFileContext(const std::function<void(const QString& path, const TBotFileContext& c)>& use) const
{
    const TIniFile mods(ModsIniPath());
    const QString section = UInit::SelectedBot;
    if ((m_traits.OutsideBotEditor || m_traits.BotEditorKeepsBotFile) &&
        !mods.ReadString(section, QStringLiteral("BotEditor"), QString()).isEmpty())
        return;
    const QString botfile = mods.ReadString(section, QStringLiteral("botfile"), QStringLiteral("bot.cfg"));
    TIniFile store(BotsIniPath());
    store.BeginBatch();   // read once, not once a key: Apply has often saved it a moment ago
    const QString maxSkill = mods.ReadString(section, QStringLiteral("maxskill"), m_traits.MaxSkillDefault);
    const QString skillKey = SkillKeyFor(maxSkill);
    const BotReaders::TProfile& reader = BotReaders::For(section);
    const TBotFileContext context{
        mods,
        store,
        section,
        maxSkill,
        skillKey,
        mods.ReadString(section, QStringLiteral("addbot"), QString()),
        BotReaders::HeaderSkill(reader, store.ReadString(kDefault, skillKey, QStringLiteral("0")),
                                DefaultSkillLow(), MaxSkillOf(maxSkill), QString::number(DefaultSkillLow())),
        qBound(0, store.ReadInteger(kDefault, QStringLiteral("spawnbot"), 0), MostBots()),
        &reader};
    use(FileSys::JoinPath(ModDir(), botfile), context);
}

bool TModLogic::WriteBotCfg(QString& error)
{
    if (!FileSys::DirectoryExists(ModDir())) {
        error = QStringLiteral("Can't find ") + NativePath(ModDir());
        return false;
    }
    bool written = true;
    WithBotFileContext([&](const QString& path, const TBotFileContext& c) {
        written = ModWriters::WriteBotFile(path, WrittenBotFileLines(c), *c.Reader, error) &&
                  (!m_traits.ExecBind || AppendExecBind(c.Mods, c.Section, error));
    });
    return written;
}

QStringList TModLogic::WrittenBotFileLines(const TBotFileContext& c) const
{
    QStringList lines = BotFileLines(c);
    // The bot file begins with its template as a comment, for the reader of the file. A comment
    // longer than the bot program reads would run its tail as a command: it is cut, bytes
    // counted, at a whole character.
    for (QString& line : lines) {
        if (!line.startsWith(QLatin1Char('#')))
            continue;
        while (line.toUtf8().size() > BotLineMost)
            line.chop(line.size() >= 2 && line.at(line.size() - 1).isLowSurrogate() ? 2 : 1);
    }
    return lines;
}

QString TModLogic::LongBotFileLine(const TBotFileContext& c) const
{
    if (c.Template.isEmpty())
        return QString();
    const QStringList lines = WrittenBotFileLines(c);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype bytes = lines[i].toUtf8().size();
        if (bytes <= BotLineMost)
            continue;
        return QStringLiteral("line %1 would be \"%2\", %3 bytes long: %4 reads at most %5 bytes of a line, "
                              "the rest would run as another command. Shorten the addbot template of [%4] in %6 "
                              "or the bot's name")
            .arg(i + 1)
            .arg(lines[i])
            .arg(bytes)
            .arg(c.Section)
            .arg(BotLineMost)
            .arg(NativePath(FileSys::Resolve(ModsIniPath())));
    }
    return QString();
}

QList<FileSys::TWriteTarget> TModLogic::LaunchTargets() const
{
    return LiblistTargets() + BotCfgTargets();
}

QList<FileSys::TWriteTarget> TModLogic::LiblistTargets() const
{
    return {ModWriters::LiblistTarget(ModDir(), LaunchLiblistLines(), ModsIniPath())};
}

QList<FileSys::TWriteTarget> TModLogic::BotCfgTargets() const
{
    QList<FileSys::TWriteTarget> targets;
    WithBotFileContext([&](const QString& path, const TBotFileContext& c) {
        // The writer makes no folder: a bot file below a bot program's folder that is not there
        // ("joebot\bot.cfg") is refused.
        targets.append({path, false, LongBotFileLine(c)});
        if (!m_traits.ExecBind)
            return;
        const QString config = FileSys::JoinPath(ModDir(), QStringLiteral("config.cfg"));
        if (const QString bind = ExecBindLine(c.Mods, c.Section); !bind.isEmpty() && ModWriters::WouldAppend(config, bind))
            targets.append({.Path = config, .MakesFolders = false, .ReadFirst = true});
    });
    return targets;
}

QStringList TModLogic::BotMenuBind(const TBotFileContext& c) const
{
    const QString command = c.Mods.ReadString(c.Section, QStringLiteral("botmenucmd"), QString());
    QString key;
    UInit::KeyToHLKey(c.Store.ReadString(kDefault, QStringLiteral("botmenu"), QString()), key);
    if (command.isEmpty() || key.isEmpty())
        return {};
    return {ModWriters::BindLine(key, command)};
}

namespace {

// One word the engine's bind reads as a key name: printable ASCII without a blank, a quote or
// ";", which would end the name or the command inside the bind line.
bool IsKeyWord(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || c == QLatin1Char('"') || c == QLatin1Char('\'') ||
            c == QLatin1Char(';'))
            return false;
    return true;
}

} // namespace

QString TModLogic::ExecBindLine(const TIniFile& mods, const QString& section) const
{
    // Read at launch, not kept from the window's last visit: a launch needs no open window.
    const QString command = mods.ReadString(section, QStringLiteral("execcmd"), QString());
    const QString stored = TIniFile(BotsIniPath()).ReadString(kDefault, QStringLiteral("ExecKey"), QString());
    QString key;
    UInit::KeyToHLKey(stored, key);
    if (key.isEmpty() && m_traits.ExecKeyAsStored && IsKeyWord(stored))
        key = stored;
    // Without a key that translates there is nothing to bind; the same line twice would only
    // pile up at every launch.
    if (command.isEmpty() || key.isEmpty())
        return QString();
    return ModWriters::BindLine(key, command);
}

bool TModLogic::AppendExecBind(const TIniFile& mods, const QString& section, QString& error) const
{
    const QString bind = ExecBindLine(mods, section);
    return bind.isEmpty() ||
           ModWriters::AppendLineOnce(FileSys::JoinPath(ModDir(), QStringLiteral("config.cfg")), bind, error);
}

bool TModLogic::LaunchWriters(QString& error)
{
    return WriteLiblist(error) && WriteBotCfg(error);
}
