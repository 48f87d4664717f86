#include "mods/common/BotReaders.h"

#include "core/UInit.h"

#include <QHash>

namespace BotReaders {

namespace {

TRange Range(int low, int high, QVector<int> keeps, const char* def)
{
    return {true, low, high, std::move(keeps), QString::fromLatin1(def)};
}

QHash<QString, TProfile> Profiles()
{
    QHash<QString, TProfile> profiles;
    // HPB Bot and the bots whose files follow its form: skill 1..5, and any other number is the
    // default skill (0 is how the window's "Default" says so).
    for (const char* hpb : {"HPB Bot", "FoxBot", "Akimbot", "OddBot", "TeamBot"}) {
        TProfile p;
        p.Program = QString::fromLatin1(hpb);
        p.Skill = Range(1, 5, {0}, "0");
        p.DefaultSkill = QStringLiteral("0");
        profiles.insert(p.Program, p);
    }
    // JoeBot: 1..100; 0 and -1 draw a random skill.
    TProfile joe;
    joe.Program = QStringLiteral("JoeBot");
    joe.Skill = Range(1, 100, {0, -1}, "0");
    profiles.insert(joe.Program, joe);
    // RealBot:AI: 0..10, -1 draws one (0 is a skill of its own, so "Default" is -1); its line
    // goes through the console.
    TProfile real;
    real.Program = QStringLiteral("RealBot:AI");
    real.Skill = Range(0, 10, {-1}, "-1");
    real.DefaultSkill = QStringLiteral("-1");
    real.EngineTokens = true;
    profiles.insert(real.Program, real);
    // P.O.D.Bot creates no bot for a skill outside 0..100 (-1 included); team 1, 2 or 5 (the
    // side the game picks); class 1..4, 5 a random one.
    TProfile pod;
    pod.Program = QStringLiteral("P.O.D.Bot");
    pod.Skill = Range(0, 100, {}, "0");
    pod.Team = Range(1, 5, {}, "5");
    pod.Teams = {1, 2, 5};
    pod.Class = Range(1, 5, {}, "5");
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

QString InRange(const TRange& range, const QString& shown, int low, int high, const QString& fallback)
{
    int v = 0;
    if (!Number(shown, v))
        return fallback;
    if (range.Keeps.contains(v))
        return QString::number(v);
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
    if (!reader.Skill.Set) {
        const TRange window{true, windowLow, windowHigh, {}, fallback};
        return InRange(window, shown, windowLow, windowHigh, Field(fallback, QString::number(windowLow)));
    }
    const QString def = InRange(reader.Skill, fallback, reader.Skill.Low, reader.Skill.High, reader.Skill.Default);
    return InRange(reader.Skill, shown, reader.Skill.Low, reader.Skill.High, def);
}

QString HeaderSkill(const TProfile& reader, const QString& stored, int low, int high, const QString& fallback)
{
    const TRange window{true, low, high, {}, fallback};
    QString shown = InRange(window, stored, low, high, fallback);
    if (!reader.Skill.Set)
        return shown;
    return InRange(TRange{true, reader.Skill.Low, reader.Skill.High, {}, {}}, shown, reader.Skill.Low,
                   reader.Skill.High, QString::number(reader.Skill.Low));
}

QString Team(const TProfile& reader, const QString& shown, const QString& fallback)
{
    int v = 0;
    if (!reader.Team.Set)
        return Number(shown, v) ? QString::number(v) : Field(fallback, QStringLiteral("0"));
    if (!Number(shown, v))
        return reader.Team.Default;
    if (!reader.Teams.isEmpty() && !reader.Teams.contains(v))
        return reader.Team.Default;
    return InRange(reader.Team, shown, reader.Team.Low, reader.Team.High, reader.Team.Default);
}

QString ClassNumber(const TProfile& reader, const QString& shown, const QString& fallback)
{
    int v = 0;
    if (!reader.Class.Set)
        return Number(shown, v) ? QString::number(v) : Field(fallback, QStringLiteral("0"));
    return InRange(reader.Class, shown, reader.Class.Low, reader.Class.High, reader.Class.Default);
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
