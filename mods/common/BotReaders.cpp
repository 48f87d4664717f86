#include "mods/common/BotReaders.h"

#include "core/UInit.h"

#include <QHash>

namespace BotReaders {

namespace {

TRange Range(int low, int high, const char* def)
{
    return {true, low, high, QString::fromLatin1(def)};
}

QHash<QString, TProfile> Profiles()
{
    QHash<QString, TProfile> profiles;
    // HPB Bot and the bots whose files follow its form: skill 1..5, and any other number is the
    // default skill (0 is how the window's "Default" says so).
    for (const char* hpb : {"HPB Bot", "FoxBot", "Akimbot", "OddBot", "TeamBot"}) {
        TProfile p;
        p.Program = QString::fromLatin1(hpb);
        p.Skill = Range(1, 5, "0");
        p.DefaultSkill = QStringLiteral("0");
        profiles.insert(p.Program, p);
    }
    // JoeBot: 1..100; 0 and -1 draw a random skill (its window has no "Default": the slider's
    // "Bad" end is 1).
    TProfile joe;
    joe.Program = QStringLiteral("JoeBot");
    joe.Skill = Range(1, 100, "1");
    profiles.insert(joe.Program, joe);
    // RealBot:AI: 0..10, -1 draws one (0 is a skill of its own, so "Default" is -1); its line
    // goes through the console.
    TProfile real;
    real.Program = QStringLiteral("RealBot:AI");
    real.Skill = Range(0, 10, "-1");
    real.DefaultSkill = QStringLiteral("-1");
    real.EngineTokens = true;
    profiles.insert(real.Program, real);
    // P.O.D.Bot creates no bot for a skill outside 0..100 (-1 included); team 1, 2 or 5 (the
    // side the game picks); class 1..4, 5 a random one.
    TProfile pod;
    pod.Program = QStringLiteral("P.O.D.Bot");
    pod.Skill = Range(0, 100, "0");
    pod.Team = Range(1, 2, "5");
    pod.Class = Range(1, 4, "5");
    pod.RandomClass = QStringLiteral("5");
    pod.AutoTeam = QStringLiteral("5");
    profiles.insert(pod.Program, pod);
    // RCBot names and ranks its bots itself; its reader strips LF only.
    TProfile rcbot;
    rcbot.Program = QStringLiteral("RCBot");
    rcbot.LfLineEnds = true;
    profiles.insert(rcbot.Program, rcbot);
    return profiles;
}

bool Number(const QString& text, int& value)
{
    bool ok = false;
    value = UInit::WholeNumber(text, &ok);
    return ok;
}

// A number the window shows as a fixed entry within low..high, whatever the reader's own values:
// those are the window's random and default entries' alone.
QString InRange(const QString& shown, int low, int high, const QString& fallback)
{
    int v = 0;
    if (!Number(shown, v))
        return fallback;
    return QString::number(qBound(low, v, qMax(low, high)));
}

} // namespace

const TProfile& For(const QString& program)
{
    static const QHash<QString, TProfile> profiles = Profiles();
    static TProfile hpbForms;
    const auto it = profiles.constFind(program);
    if (it != profiles.constEnd())
        return *it;
    hpbForms.Program = program;
    return hpbForms;
}

bool IsLoadableModel(const QString& model, bool engineTokens)
{
    if (model.isEmpty() || model.size() > MaxModelBytes)
        return false;
    for (const QChar c : model) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || c == QLatin1Char('"') || c == QLatin1Char(';'))
            return false;
        if (engineTokens) {
            for (const char t : {'\'', '(', ')', '{', '}', ':', ','})
                if (c == QLatin1Char(t))
                    return false;
        }
    }
    return true;
}

QString Skill(const TProfile& reader, const QString& shown, int windowLow, int windowHigh,
              const QString& fallback)
{
    if (!reader.Skill.Set)
        return InRange(shown, windowLow, windowHigh, Field(fallback, QString::number(windowLow)));
    const TRange& r = reader.Skill;
    return InRange(shown, r.Low, r.High, InRange(fallback, r.Low, r.High, r.Default));
}

QString HeaderSkill(const TProfile& reader, const QString& stored, int low, int high, const QString& fallback)
{
    const QString shown = InRange(stored, low, high, fallback);
    if (!reader.Skill.Set)
        return shown;
    return InRange(shown, reader.Skill.Low, reader.Skill.High, QString::number(reader.Skill.Low));
}

QString Team(const TProfile& reader, const QString& shown, const QString& fallback)
{
    int v = 0;
    if (!reader.Team.Set)
        return Number(shown, v) ? QString::number(v) : Field(fallback, QStringLiteral("0"));
    // A side the reader does not know is none the window shows: the one the game picks.
    if (!Number(shown, v) || v < reader.Team.Low || v > reader.Team.High)
        return reader.Team.Default;
    return QString::number(v);
}

QString ClassNumber(const TProfile& reader, const QString& shown, const QString& fallback)
{
    int v = 0;
    if (!reader.Class.Set)
        return Number(shown, v) ? QString::number(v) : Field(fallback, QStringLiteral("0"));
    return InRange(shown, reader.Class.Low, reader.Class.High, reader.Class.Default);
}

QString Chosen(const TProfile& reader, const TWindowChoices& choices, const QString& placeholder,
               const QString& stored)
{
    int value = 0;
    const bool number = Number(stored, value);
    for (const TWindowChoice& c : choices) {
        if (c.Placeholder != placeholder)
            continue;
        int entry = 0;
        const bool same = number && Number(c.Stored, entry) ? value == entry : stored.trimmed() == c.Stored;
        if (!same)
            continue;
        switch (c.Kind) {
        case TChoiceKind::RandomClass:
            return reader.RandomClass.isEmpty() ? QString() : reader.RandomClass;
        case TChoiceKind::AutoTeam:
            return reader.AutoTeam.isEmpty() ? QString() : reader.AutoTeam;
        case TChoiceKind::DefaultSkill:
            return reader.DefaultSkill.isEmpty() ? QString() : reader.DefaultSkill;
        }
    }
    return QString();
}

QString Model(const QString& shown, const QString& fallback, bool engineTokens)
{
    return IsLoadableModel(shown, engineTokens) ? shown : fallback;
}

QString Field(const QString& shown, const QString& fallback)
{
    const QString value = shown.trimmed();
    if (value.isEmpty() || value.contains(QLatin1Char(' ')) || value.contains(QLatin1Char('\t')))
        return fallback;
    return value;
}

} // namespace BotReaders
