#pragma once
// What each bot program's reader takes in the fields of its add line (bots.md): the one place
// these facts are declared. A launch writer first reads a field as the window shows it (the
// store row and its read rule), maps it as the mod writes it (team 0 as 5 ...), and then hands
// it to the reader's profile here, which brings it into what the program takes: a skill into
// its range, a team or class into its set, a name within its bytes and characters, a model it
// can load. No field comes out empty or with a blank inside: the HPB-style readers squeeze runs
// of blanks, so an empty field would shift every later argument one place left.
#include <QString>
#include <QVector>

namespace BotReaders {

// A number field of an add line: Low..High are the values the program keeps as chosen. Those
// outside it that it takes with a meaning of its own (HPB's 0: its default skill; JoeBot's 0 and
// -1, P.O.D.Bot's class 5: a random one; P.O.D.Bot's team 5: the side the game picks) are written
// only for the window's random and default entries (Chosen): a value the window shows as a fixed
// entry is brought within Low..High, or the bot would get a skill, class or side the user did not
// pick.
struct TRange {
    bool Set = false;
    int Low = 0;
    int High = 0;
    QString Default;   // written for an empty field (or one that is no number)
};

// The entries of a window that leave a choice to the bot program or the game: a chooser's
// "<Random Model>" or "<Random Class>", the side "Auto", the skill slider's "Default".
enum class TChoiceKind {
    RandomClass,    // a random class, model or weapon of a numbered list
    AutoTeam,       // the side the game picks
    DefaultSkill,   // the bot program's own skill
};

// One such entry of a mod's window: the add-line field it fills and the value the bot record
// holds for it (what the window shows it from).
struct TWindowChoice {
    QString Placeholder;   // "<model>", "<team>", "<skill>", "<ctfmodel>" ...
    QString Stored;        // "0"
    TChoiceKind Kind = TChoiceKind::RandomClass;
};
using TWindowChoices = QVector<TWindowChoice>;
// A chooser's random entry, kept as stored, in the field placeholder; the side "Auto" in "<team>".
inline TWindowChoice RandomEntry(const char* placeholder, const char* stored)
{
    return {QString::fromLatin1(placeholder), QString::fromLatin1(stored), TChoiceKind::RandomClass};
}
inline TWindowChoice AutoSide(const char* stored)
{
    return {QStringLiteral("<team>"), QString::fromLatin1(stored), TChoiceKind::AutoTeam};
}

struct TProfile {
    QString Program;
    TRange Skill;      // unset: the range the mod's window gives the skill slider
    TRange Team;       // unset: the teams the window offers
    TRange Class;      // a class written as a number
    // Names: the one rule of every mod (printable ASCII, no blank, quote, apostrophe or ";",
    // at most 30 bytes); the engine's tokens refused too where the console reads the line.
    bool EngineTokens = false;
    // What the program takes for each kind of the window's random and default entries (bots.md);
    // empty: none of its own is known, and the mod writes the entry as its description says.
    QString RandomClass;
    QString AutoTeam;
    QString DefaultSkill;
    // The reader strips LF alone from each line (RCBot): its file is written with LF line ends,
    // or a CR would end every command it reads.
    bool LfLineEnds = false;
};

// The profile of the bot program a mod's Mods file names in its section ("HPB Bot", "JoeBot"
// ...). A program without public source takes the HPB forms with the window's ranges.
const TProfile& For(const QString& program);

// The longest model folder name the HPB-style readers look up (they keep 31 bytes of it).
constexpr int MaxModelBytes = 31;
// A model name the bot programs can load as written and the line carries whole: printable ASCII
// without a blank, at most MaxModelBytes bytes, not empty, and never a ";" or a double quote
// (every bot line may be a command of a .cfg the engine runs: ";" would end it there and run the
// rest, a quote would swallow the fields after it). Where the engine's tokenizer reads the line
// (engineTokens, the profile's EngineTokens), also none of ' ( ) { } : , which it splits off as
// tokens of their own.
bool IsLoadableModel(const QString& model, bool engineTokens = false);

// A skill the window shows as a fixed entry, as the reader keeps it: a number within the
// profile's range (the nearer end for one outside it, one of the reader's own values included),
// fallback for an empty field or one that is no number. windowLow..windowHigh is the slider's
// range, used where the profile has none.
QString Skill(const TProfile& reader, const QString& shown, int windowLow, int windowHigh,
              const QString& fallback);
// A skill of a header line (botskill, botskill_min/max): the stored text read as the window's
// slider shows it (low..high, fallback for letters), then within the reader's range.
QString HeaderSkill(const TProfile& reader, const QString& stored, int low, int high,
                    const QString& fallback);
// A team or a class number the window shows as a fixed entry, as the reader keeps it (fallback
// where the profile says nothing and the field is empty or no number; the profile's Default
// where it does, and for a side outside its range: the one the game picks).
QString Team(const TProfile& reader, const QString& shown, const QString& fallback);
QString ClassNumber(const TProfile& reader, const QString& shown, const QString& fallback);
// The reader's own value for a field whose stored value is one of the window's random or default
// entries (choices), or a null string where it is none or the reader knows no value for it. It
// is written as it is: the range of Skill, Team and ClassNumber is for fixed entries.
QString Chosen(const TProfile& reader, const TWindowChoices& choices, const QString& placeholder,
               const QString& stored);
// A model as written: shown when the programs can load it on a line read as engineTokens says
// (IsLoadableModel), else fallback.
QString Model(const QString& shown, const QString& fallback, bool engineTokens = false);
// Any other field: never empty, never with a blank inside (fallback then).
QString Field(const QString& shown, const QString& fallback);

} // namespace BotReaders
