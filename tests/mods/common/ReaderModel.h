#pragma once
// What the all-mod tables of written bot lines share: where a launch wrote a bot program's file,
// and the reader model of bots.md, by which a written line is read back
// (the fields as the HPB-style readers split them, the ranges and the values each program takes
// with a meaning of its own).
#include "mods/common/EveryMod.h"
#include "mods/common/EveryModTree.h"
#include "mods/common/ModTestEnv.h"

#include "core/ModTable.h"
#include "core/UInitMain.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>
#include <climits>

namespace ReaderModel {

// The tree of the all-mod tables (EveryModTree.h), under this namespace too.
using EveryMod::Install;
using EveryMod::OfferedBots;
using EveryMod::Prepare;

// The bot file a launch wrote for the bot program: its "botfile" below the mod's folder, or below
// the bot program's own folder where its section names one (HL Deathmatch's "path").
inline QString BotFile(const TModRow& row, const QString& bot)
{
    const TIniFile mods(UInit::ModsIniPath(row.ListKey));
    const QString rel = mods.ReadString(bot, QStringLiteral("botfile"), QStringLiteral("bot.cfg"))
                            .replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = mods.ReadString(bot, QStringLiteral("path"), QString());
    const QString dir = path.isEmpty() ? row.Dir : FileSys::JoinPath(UInit::HLPath, path);
    return QDir::cleanPath(FileSys::Resolve(dir) + QLatin1Char('/') + rel);
}

// What a bot program's reader takes in the fields of its add line (bots.md).
struct TReaderModel {
    bool Range = false;   // false: the window's range (a program without public source)
    int Low = 0;          // Low..High: the skills it keeps as chosen
    int High = 0;
    QVector<int> Keeps;   // values outside the range with a meaning of their own (random, default)
    QVector<int> Teams;   // P.O.D.Bot's sides, the one the game picks (AutoTeam) among them
    int ClassLow = INT_MIN;   // its classes, the random one (RandomClass) among them
    int ClassHigh = INT_MAX;
    bool Engine = false;  // the console reads the line
    // The reader's own values for the window's "Default" skill, a random class and the side the
    // game picks; empty where bots.md names none.
    QString DefaultSkill;
    QString RandomClass;
    QString AutoTeam;
};

inline TReaderModel ReaderOf(const QString& bot)
{
    TReaderModel r;
    if (QStringList{"HPB Bot", "FoxBot", "Akimbot", "OddBot", "TeamBot"}.contains(bot)) {
        r = {true, 1, 5, {0}};
        r.DefaultSkill = QStringLiteral("0");   // any other number: its default skill
    } else if (bot == QLatin1String("JoeBot")) {
        r = {true, 1, 100, {0, -1}};
    } else if (bot == QLatin1String("RealBot:AI")) {
        r = {true, 0, 10, {-1}, {}, INT_MIN, INT_MAX, true};
        r.DefaultSkill = QStringLiteral("-1");  // it draws one; 0 is its best
    } else if (bot == QLatin1String("P.O.D.Bot")) {
        r = {true, 0, 100, {}, {1, 2, 5}, 1, 5};
        r.RandomClass = QStringLiteral("5");
        r.AutoTeam = QStringLiteral("5");
    }
    return r;
}

// A line as the HPB-style readers split it: a run of blanks (or TABs) is one separator.
inline QStringList ReaderFields(const QString& line)
{
    static const QRegularExpression blanks(QStringLiteral("[ \t]+"));
    return line.split(blanks, Qt::SkipEmptyParts);
}

// A file's lines as RCBot reads them: it strips the LF alone, so a CR stays in the command.
inline QStringList LfReaderLines(const QByteArray& bytes)
{
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

inline bool TakenName(const QString& name, bool engine)
{
    if (name.isEmpty() || name.size() > 30)
        return false;
    for (const QChar c : name)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || QStringLiteral("\"';").contains(c) ||
            (engine && QStringLiteral("(){},:").contains(c)))
            return false;
    return true;
}

inline bool LoadableModel(const QString& model, bool engine = false)
{
    return !model.isEmpty() && model.toUtf8().size() <= 31 && TakenName(model.left(30), engine) &&
           !model.contains(QLatin1Char(' '));
}

// An add-line template read as its reader splits it: which field a placeholder fills, and its
// value in a written line (the template's own text around it in the same field taken off:
// "=<name>").
struct TTemplateFields {
    explicit TTemplateFields(const QString& templ) : Fields(ReaderFields(templ)) {}
    QStringList Fields;

    qsizetype FieldOf(const QString& placeholder) const
    {
        for (qsizetype i = 0; i < Fields.size(); ++i)
            if (Fields[i].contains(placeholder))
                return i;
        return -1;
    }
    QString ValueOf(const QStringList& got, qsizetype i, const QString& placeholder) const
    {
        const qsizetype p = Fields[i].indexOf(placeholder);
        QString v = got.value(i);
        if (v.startsWith(Fields[i].left(p)))
            v = v.mid(p);
        const QString tail = Fields[i].mid(p + placeholder.size());
        if (!tail.isEmpty() && v.endsWith(tail))
            v.chop(tail.size());
        return v;
    }
    // Whether a written line is one of this template's: its first field, or the text before the
    // template's first placeholder in it.
    bool IsItsLine(const QStringList& got) const
    {
        if (got.isEmpty() || Fields.isEmpty())
            return false;
        if (!Fields[0].contains(QLatin1Char('<')))
            return got[0] == Fields[0];
        return got[0].startsWith(Fields[0].left(Fields[0].indexOf(QLatin1Char('<'))));
    }
};

} // namespace ReaderModel
