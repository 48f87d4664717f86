#include "mods/common/ModWriters.h"

#include "core/Types.h"
#include "core/UInit.h"
#include "mods/common/BotReaders.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace ModWriters {

QString NumberOr(const QString& value, const QString& fallback)
{
    bool ok = false;
    value.trimmed().toInt(&ok);
    return ok ? value.trimmed() : fallback;
}

QString StoredNumber(const TIniFile& store, const QString& section, const QString& key,
                     const QString& fallback)
{
    return NumberOr(store.ReadString(section, key, fallback), fallback);
}

QString FlagOr(const QString& value, const QString& fallback)
{
    if (UInit::TextToBool(value))
        return QStringLiteral("1");
    if (value == QLatin1String("0") || value == QLatin1String("No"))
        return QStringLiteral("0");
    return UInit::TextToBool(fallback) ? QStringLiteral("1") : QStringLiteral("0");
}

QString StoredFlag(const TIniFile& store, const QString& section, const QString& key, const QString& fallback)
{
    return FlagOr(store.ReadString(section, key, fallback), fallback);
}

bool IsBotNameChar(QChar c, bool engineTokens)
{
    if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || c == QLatin1Char('"') || c == QLatin1Char('\'')
        || c == QLatin1Char(';'))
        return false;
    if (engineTokens) {
        for (const char t : {'(', ')', '{', '}', ',', ':'})
            if (c == QLatin1Char(t))
                return false;
    }
    return true;
}

QString CleanBotName(const QString& name, bool engineTokens)
{
    // Every character kept is one byte: printable ASCII.
    QString clean;
    for (const QChar c : name) {
        if (!IsBotNameChar(c, engineTokens))
            continue;
        if (clean.size() >= MaxBotNameBytes)
            break;
        clean += c;
    }
    // A bot without a name stays so (the bot program then picks one); a name that held only
    // refused characters takes the plain one.
    return clean.isEmpty() && !name.isEmpty() ? QStringLiteral("NewBot") : clean;
}

QString RenamedBotsNote(const QString& file, const QVector<QPair<QString, QString>>& renamed)
{
    if (renamed.isEmpty())
        return {};
    QString note = QStringLiteral("Some bot names in ") + QDir::toNativeSeparators(file) +
                   QStringLiteral(" are not names the game takes whole (no blank, quote, apostrophe or \";\", "
                                  "printable ASCII, at most 30 characters). They read as:");
    for (const auto& [read, now] : renamed)
        note += QStringLiteral("\r\n\"") + read + QStringLiteral("\" as \"") + now + QLatin1Char('"');
    return note + QStringLiteral("\r\nThe file keeps the old names until the settings are saved.");
}

TPlaceholderTable TemplatePlaceholders(const QString& skillKey, const QString& modelDefault,
                                       const QString& nameDefault, const QString& skillDefault,
                                       bool engineTokens)
{
    return {
        {QStringLiteral("<model>"), QStringLiteral("modele"), modelDefault, {}, false, 1},
        {QStringLiteral("<name>"), QStringLiteral("nom"), nameDefault,
         [engineTokens](const QString& name, int) { return CleanBotName(name, engineTokens); }, false, 0},
        {QStringLiteral("<skill>"), skillKey, skillDefault, {}, true, 2},
    };
}

void SetConvert(TPlaceholderTable& table, const QString& name,
                const std::function<QString(const QString& value, int botNumber)>& convert)
{
    for (TPlaceholder& p : table)
        if (p.Name == name)
            p.Convert = convert;
}

TPlaceholder AutoTeamPlaceholder()
{
    return {QStringLiteral("<team>"), QStringLiteral("team"), QStringLiteral("5"),
            [](const QString& stored, int) {
                const QString team = NumberOr(stored, QStringLiteral("5"));
                return team == QLatin1String("0") ? QStringLiteral("5") : team;
            },
            false, 3};
}

TPlaceholderTable WholeNumberModel(TPlaceholderTable table)
{
    for (TPlaceholder& p : table) {
        if (p.Name != QStringLiteral("<model>"))
            continue;
        p.Default = QStringLiteral("0");
        p.Convert = [](const QString& v, int) {
            return QString::number(NumberOr(v, QStringLiteral("0")).toInt());
        };
    }
    return table;
}

QString ReaderValue(const TPlaceholder& p, const QString& value, const TFillOptions& options)
{
    if (!options.Reader)
        return value;
    const BotReaders::TProfile& reader = *options.Reader;
    bool ok = false;
    if (p.Name == QLatin1String("<name>")) {
        // A name is never left empty: the bot program would take the next field for it.
        const QString name = CleanBotName(value, reader.EngineTokens);
        return name.isEmpty() ? QStringLiteral("NewBot") : name;
    }
    if (p.Name == QLatin1String("<skill>"))
        return BotReaders::Skill(reader, value, options.SkillLow, options.SkillHigh, p.Default);
    if (p.Name == QLatin1String("<team>"))
        return BotReaders::Team(reader, value, p.Default);
    if (p.Name == QLatin1String("<model>")) {
        // A class or model number where the mod numbers them; a model folder's name otherwise.
        value.trimmed().toInt(&ok);
        if (options.NumberedModels || (ok && p.Number))
            return BotReaders::ClassNumber(reader, value, p.Default);
        const QString fallback = BotReaders::IsLoadableModel(options.ModelDefault, reader.EngineTokens)
                                     ? options.ModelDefault
                                     : p.Default;
        return BotReaders::Model(value, BotReaders::Field(fallback, QStringLiteral("gordon")), reader.EngineTokens);
    }
    return BotReaders::Field(value, BotReaders::Field(p.Default, QStringLiteral("0")));
}

namespace {

// Whether an empty value in place of templ's [at, at + length) would leave an empty field that a
// later field of its line follows: blanks (or the line's start) before it, and after it a blank
// with more of the line behind. A value glued to other text leaves no empty field.
bool EmptyFieldShiftsLine(const QString& templ, qsizetype at, qsizetype length, const TFillOptions& options)
{
    QStringView before = QStringView(templ).left(at);
    QStringView after = QStringView(templ).mid(at + length);
    QStringList breaks;
    if (options.CrBreak)
        breaks << QStringLiteral("<CR>");
    if (options.RcBreak)
        breaks << QStringLiteral("<RC>");
    for (const QString& tag : std::as_const(breaks)) {
        if (const qsizetype i = before.lastIndexOf(tag); i >= 0)
            before = before.mid(i + tag.size());
        if (const qsizetype i = after.indexOf(tag); i >= 0)
            after = after.left(i);
    }
    const QString tab = options.Tab ? QStringLiteral("<TAB>") : QString();
    auto blankEnd = [&tab](QStringView s, bool atStart) {
        if (!tab.isEmpty() && (atStart ? s.startsWith(tab) : s.endsWith(tab)))
            return true;
        const QChar c = atStart ? s.front() : s.back();
        return c == QLatin1Char(' ') || c == QLatin1Char('\t');
    };
    if (!before.isEmpty() && !blankEnd(before, false))
        return false;
    if (after.isEmpty() || !blankEnd(after, true))
        return false;
    QString rest = after.toString();
    if (!tab.isEmpty())
        rest.remove(tab);
    return !rest.trimmed().isEmpty();
}

} // namespace

QStringList FillTemplate(const QString& templ, const TPlaceholderTable& table,
                         const TIniFile& store, int botNumber, const TFillOptions& options,
                         const TBot* record)
{
    const QString section = QStringLiteral("Bot ") + QString::number(botNumber);

    // The pieces of the template to put something else in, found in the template itself: the
    // values are inserted in one pass afterwards, so nothing a value holds is ever read as a
    // placeholder or a tag.
    struct TSpan {
        qsizetype At;
        qsizetype Length;
        QString Value;
        bool Break;
    };
    QVector<TSpan> spans;
    auto taken = [&spans](qsizetype at, qsizetype length) {
        for (const TSpan& s : spans)
            if (at < s.At + s.Length && s.At < at + length)
                return true;
        return false;
    };
    auto claim = [&](const QString& token, const QString& value, bool lineBreak, bool every) {
        if (token.isEmpty())
            return;
        for (qsizetype at = templ.indexOf(token); at >= 0; at = templ.indexOf(token, at + 1)) {
            if (taken(at, token.size()))
                continue;
            spans.append({at, token.size(), value, lineBreak});
            if (!every)
                return;
        }
    };

    for (const TPlaceholder& p : table) {
        if (!templ.contains(p.Name))
            continue;
        QString v;
        bool none = false;
        if (record && p.Slot >= 0 && p.Slot < TBot::Slots)
            v = (*record)[p.Slot];
        else if (!p.Key.isEmpty())
            v = store.ReadString(section, p.Key, p.Default);
        else
            v = p.Default;
        // A random or default entry is the reader's own value as it is; only a fixed entry is
        // brought within what the reader keeps as chosen.
        if (const QString own = options.Reader ? BotReaders::Chosen(*options.Reader, options.Choices, p.Name, v)
                                               : QString();
            !own.isNull()) {
            v = own;
        } else {
            if (p.Number)
                v = NumberOr(v, p.Default);
            if (p.Convert)
                v = p.Convert(v, botNumber);
            none = p.MayBeEmpty && v.isEmpty();
            v = ReaderValue(p, v, options);
        }
        // A value never breaks the line it is put in.
        v.remove(QLatin1Char('\r'));
        v.remove(QLatin1Char('\n'));
        const qsizetype first = spans.size();
        claim(p.Name, v, false, options.EveryOccurrence);
        for (qsizetype i = first; none && i < spans.size(); ++i)
            if (!EmptyFieldShiftsLine(templ, spans[i].At, spans[i].Length, options))
                spans[i].Value.clear();
    }
    if (options.Tab)
        claim(QStringLiteral("<TAB>"), QStringLiteral("\t"), false, true);
    if (options.RcBreak)
        claim(QStringLiteral("<RC>"), QString(), true, true);
    if (options.CrBreak)
        claim(QStringLiteral("<CR>"), QString(), true, true);
    std::sort(spans.begin(), spans.end(),
              [](const TSpan& a, const TSpan& b) { return a.At < b.At; });

    // Each line break of the template becomes a line of its own (the file writer ends each with
    // CR LF), so no bare LF reaches the bot program's reader.
    QStringList lines;
    QString line;
    qsizetype pos = 0;
    for (const TSpan& span : std::as_const(spans)) {
        line += QStringView(templ).mid(pos, span.At - pos);
        if (span.Break) {
            lines << line;
            line.clear();
        } else {
            line += span.Value;
        }
        pos = span.At + span.Length;
    }
    line += QStringView(templ).mid(pos);
    lines << line;
    return lines;
}

QString LiblistLine(const QString& key, const QString& value)
{
    return key + QLatin1Char(' ') + QLatin1Char('"') + value + QLatin1Char('"');
}

QString GameDllLine(const QString& dll)
{
    return LiblistLine(QStringLiteral("gamedll"), dll);
}

QStringList Liblist(const TLiblist& liblist, const QString& dll)
{
    QStringList lines = liblist.Header;
    auto add = [&lines](const char* key, const TLiblistValue& v) {
        if (v.Set)
            lines << LiblistLine(QString::fromLatin1(key), v.Value) + v.Tail;
    };
    add("gamedir", liblist.GameDir);
    add("game", liblist.Game);
    add("url_info", liblist.UrlInfo);
    add("url_dl", liblist.UrlDl);
    add("startmap", liblist.StartMap);
    add("trainmap", liblist.TrainMap);
    add("version", liblist.Version);
    add("size", liblist.Size);
    add("svonly", liblist.SvOnly);
    add("cldll", liblist.ClDll);
    add("hlversion", liblist.HlVersion);
    add("type", liblist.Type);
    add("nomodels", liblist.NoModels);
    add("mpentity", liblist.MpEntity);
    lines << GameDllLine(dll) + liblist.GameDllTail;
    add("gamedll_linux", liblist.GameDllLinux);
    return lines;
}

namespace {

const QLatin1String kLinuxKey("gamedll_linux");

// Where the key of a trimmed liblist.gam line ends.
qsizetype KeyEnd(const QString& trimmed)
{
    static const QRegularExpression keyEnd(QStringLiteral("[\\s\"]"));
    const qsizetype end = trimmed.indexOf(keyEnd);
    return end < 0 ? trimmed.size() : end;
}

// A line's key as the engine matches it (without regard to case); a comment line's is "//".
QString LiblistKey(const QString& line)
{
    const QString t = line.trimmed();
    return t.left(KeyEnd(t)).toLower();
}

// The value the engine reads after a line's key: the text up to the next double quote, or a word.
QString LiblistValue(const QString& line)
{
    const QString t = line.trimmed();
    qsizetype i = KeyEnd(t);
    while (i < t.size() && t[i].unicode() <= 0x20)
        ++i;
    if (i < t.size() && t[i] == QLatin1Char('"')) {
        const qsizetype end = t.indexOf(QLatin1Char('"'), i + 1);
        return t.mid(i + 1, end < 0 ? -1 : end - i - 1);
    }
    qsizetype end = i;
    while (end < t.size() && t[end].unicode() > 0x20 && t[end] != QLatin1Char('"'))
        ++end;
    return t.mid(i, end - i);
}

int LiblistKeyIndex(const QStringList& lines, const QString& key)
{
    for (int i = 0; i < lines.size(); ++i)
        if (LiblistKey(lines[i]) == key)
            return i;
    return -1;
}

// Whether the game folder holds the library a gamedll_linux line names: a file, found as every
// lookup finds one, whatever the case of its name.
bool HoldsLibrary(const QString& folder, const QString& line)
{
    const QString library = LiblistValue(line);
    return !library.isEmpty() && FileSys::FileExists(FileSys::JoinPath(folder, library));
}

// The old file is read only where it may give the line: the mod's own lines carry none, or the
// library theirs names is not there.
bool ReadsOldLiblist(const QString& folder, const QStringList& lines)
{
    const int own = LiblistKeyIndex(lines, kLinuxKey);
    return own < 0 || !HoldsLibrary(folder, lines[own]);
}

// The game reads each value up to the next double quote: a hand-edited Mods ini value that holds
// one would start the game with another library (or none). Why the lines cannot be written, or "".
QString LiblistQuoteFault(const QStringList& lines, const QString& modsIni)
{
    for (const QString& line : lines) {
        const qsizetype quotes = line.count(QLatin1Char('"'));
        if (quotes != 0 && quotes != 2 && !line.trimmed().startsWith(QLatin1String("//")))
            return QStringLiteral("the line ") + line + QStringLiteral(" holds a double quote from ") +
                   QDir::toNativeSeparators(modsIni) + QStringLiteral(", which the game would not read back");
    }
    return {};
}

} // namespace

bool WriteLiblist(const QString& folder, QStringList lines, const QString& modsIni, QString& error)
{
    const QString path = FileSys::JoinPath(folder, QStringLiteral("liblist.gam"));
    if (const QString fault = LiblistQuoteFault(lines, modsIni); !fault.isEmpty()) {
        error = QStringLiteral("Can't write ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") + fault +
                QLatin1Char('.');
        return false;
    }
    if (ReadsOldLiblist(folder, lines) && FileSys::FileExists(path)) {
        QStringList old;
        QString why;
        if (!FileSys::ReadLines(path, old, nullptr, &why)) {
            error = why + QLatin1Char('.');
            return false;
        }
        const int own = LiblistKeyIndex(lines, kLinuxKey);
        if (own >= 0) {
            // A current native install holds dlls/cs.so where the mod's line names
            // dlls/cs_i386.so: its own line is what lets the game load the mod.
            for (const QString& line : std::as_const(old))
                if (LiblistKey(line) == kLinuxKey && HoldsLibrary(folder, line)) {
                    lines[own] = LiblistLine(kLinuxKey, LiblistValue(line));
                    break;
                }
        } else if (const int at = LiblistKeyIndex(old, kLinuxKey); at >= 0) {
            // Without one the game cannot load the mod on Linux.
            const int dll = LiblistKeyIndex(lines, QStringLiteral("gamedll"));
            lines.insert(dll < 0 ? lines.size() : dll + 1, old[at]);
        }
    }
    return WriteFile(path, lines, error);
}

FileSys::TWriteTarget LiblistTarget(const QString& folder, const QStringList& lines, const QString& modsIni)
{
    // WriteLiblist needs the folder, and makes none.
    return {.Path = FileSys::JoinPath(folder, QStringLiteral("liblist.gam")),
            .MakesFolders = false,
            .Refused = LiblistQuoteFault(lines, modsIni),
            .ReadFirst = ReadsOldLiblist(folder, lines)};
}

QStringList BotFileHeader(const QString& templ, const QString& pauseLine,
                          const QString& defaultSkill)
{
    return {QStringLiteral("# ") + templ, pauseLine, QString(),
            QStringLiteral("botskill ") + defaultSkill, QStringLiteral(" ")};
}

QStringList AkimbotRateLines(const TIniFile& store)
{
    auto rate = [&store](const char* key, const char* def) {
        return StoredNumber(store, QStringLiteral("Default"), QLatin1String(key), QLatin1String(def));
    };
    return {QStringLiteral("bot_chat_percent ") + rate("chatfreq", "10"),
            QStringLiteral("bot_taunt_percent ") + rate("chatfreq_kill", "20"),
            QStringLiteral("bot_whine_percent ") + rate("chatfreq_died", "10")};
}

QString AkimbotLastLine()
{
    return QStringLiteral("disablebotwaypointmessage");
}

QString BindLine(const QString& hlKey, const QString& command)
{
    return QStringLiteral("bind \"") + hlKey + QStringLiteral("\" \"") + command + QStringLiteral("\"");
}

namespace {

// A configuration file's lines changed by edit (which returns false when nothing is to be
// written); a missing file is no error and stays missing.
bool EditConfigFile(const QString& path, const std::function<bool(QStringList&)>& edit,
                    QString& error)
{
    const QString file = FileSys::Resolve(path);
    if (!FileSys::FileExists(file))
        return true;
    QStringList lines;
    FileSys::TEncoding encoding = FileSys::TEncoding::Utf8;
    QString why;
    auto fail = [&](const char* what) {
        error = QString::fromLatin1(what) + QDir::toNativeSeparators(file) +
                (why.isEmpty() ? QString() : QStringLiteral(": ") + why);
        // Every message ends as a sentence does, whatever the reason's own wording.
        if (!error.endsWith(QLatin1Char('.')))
            error += QLatin1Char('.');
        return false;
    };
    QByteArray bytes;
    if (!FileSys::ReadBytes(file, bytes, &why))
        return fail("Can't read ");
    // Each line with its own end: the lines the edit keeps are written back byte for byte.
    const QString text = FileSys::Decode(bytes, &encoding);
    QStringList ends;
    FileSys::SplitKeepingEnds(text, lines, ends);
    const QStringList old = lines;
    if (!edit(lines))
        return true;
    // The edit drops lines and adds new ones after them; a line still there in the same order
    // keeps its end, a new one gets the file's first (CR LF in a file without one).
    const QString newEnd = ends.isEmpty() || ends.first().isEmpty() ? QStringLiteral("\r\n") : ends.first();
    QString out;
    qsizetype next = 0;
    for (const QString& line : std::as_const(lines)) {
        qsizetype at = next;
        while (at < old.size() && old[at] != line)
            ++at;
        out += line;
        if (at < old.size()) {
            out += ends[at].isEmpty() ? newEnd : ends[at];
            next = at + 1;
        } else {
            out += newEnd;
            next = old.size();
        }
    }
    if (!FileSys::ReadsBackAs(out, encoding)) {
        const bool mark = encoding == FileSys::TEncoding::Utf8Bom || encoding == FileSys::TEncoding::Latin1Bom ||
                          out.startsWith(QChar(0xFEFF));
        encoding = mark ? FileSys::TEncoding::Utf8Bom : FileSys::TEncoding::Utf8;
    }
    if (!FileSys::WriteBytes(file, FileSys::Encode(out, encoding), &why))
        return fail("Can't write ");
    return true;
}

} // namespace

bool AppendLineOnce(const QString& path, const QString& line, QString& error)
{
    const QString wanted = line.trimmed();
    return EditConfigFile(path, [&](QStringList& lines) {
        for (const QString& l : std::as_const(lines))
            if (l.trimmed() == wanted)
                return false;
        lines << line;
        return true;
    }, error);
}

bool WouldAppend(const QString& path, const QString& line)
{
    const QString file = FileSys::Resolve(path);
    if (!FileSys::FileExists(file))
        return false;
    QStringList lines;
    if (!FileSys::ReadLines(file, lines))
        return true;
    const QString wanted = line.trimmed();
    for (const QString& l : std::as_const(lines))
        if (l.trimmed() == wanted)
            return false;
    return true;
}

QString BindWaitsNote(const QString& path)
{
    return QDir::toNativeSeparators(path) +
           QStringLiteral(" does not exist yet: the game writes it when it first starts this mod. The key is "
                          "kept and bound there at the next save after that.");
}

bool RewriteConfigLines(const QString& path, const std::function<bool(const QString&)>& drop,
                        const QStringList& append, QString& error)
{
    return EditConfigFile(path, [&](QStringList& lines) {
        QStringList kept;
        for (const QString& l : std::as_const(lines))
            if (!drop || !drop(l))
                kept << l;
        kept << append;
        if (kept == lines)
            return false;
        lines = kept;
        return true;
    }, error);
}

bool WriteFile(const QString& path, const QStringList& lines, QString& error, FileSys::TEncoding encoding)
{
    FileSys::TOutFile& out = UInit::OutFile;
    if (out.IsOpen())
        out.Discard();
    if (!out.Rewrite(path, encoding)) {
        error = QStringLiteral("Can't write ") + QDir::toNativeSeparators(path) + QStringLiteral(".");
        return false;
    }
    for (const QString& line : lines)
        out.WriteLn(line);
    QString why;
    if (!out.Close(&why)) {
        // The file layer's reason already names the file ("Can't write <file>: ...").
        error = why.isEmpty() ? QStringLiteral("Can't write ") + QDir::toNativeSeparators(path) +
                                    QStringLiteral(".")
                              : why + QStringLiteral(".");
        return false;
    }
    return true;
}

bool WriteBotFile(const QString& path, const QStringList& lines, const BotReaders::TProfile& reader,
                  QString& error)
{
    if (!reader.LfLineEnds)
        return WriteFile(path, lines, error);
    const QString file = FileSys::Resolve(path);
    QString why;
    if (!FileSys::WriteBytes(file, FileSys::Encode(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'),
                                                   FileSys::TEncoding::Utf8),
                             &why)) {
        error = why.isEmpty() ? QStringLiteral("Can't write ") + QDir::toNativeSeparators(file) + QStringLiteral(".")
                              : why + QStringLiteral(".");
        return false;
    }
    return true;
}

} // namespace ModWriters
