// The logic's Bots page routines, which the window's handlers call: the selected bot shown in
// the editor (its side, the side's models, its model and picture, its skill), deleting the
// selected bots, and a new or drawn bot.
#include "mods/common/ModLogic.h"

#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/BotFiles.h"
#include "platform/Dialogs.h"

QStringList TModLogic::SideClassNames(const QString&) const
{
    return {};
}

int TModLogic::ModelIndex(const TBot& bot) const
{
    const TModView* v = View();
    if (!v)
        return -1;
    const QStringList models = v->ModelItems();
    if (m_traits.Models == TModelSource::ClassList) {
        bool ok = false;
        const int number = bot[1].trimmed().toInt(&ok);
        return ok && number >= 1 && number <= models.size() ? number - 1 : -1;
    }
    // A model read from a hand-edited file matches its folder whatever its case.
    if (const qsizetype exact = models.lastIndexOf(bot[1]); exact >= 0)
        return int(exact);
    for (int i = int(models.size()) - 1; i >= 0; --i)
        if (!models[i].compare(bot[1], Qt::CaseInsensitive))
            return i;
    return -1;
}

void TModLogic::FillSideModels(const QString& side)
{
    TModView* v = View();
    if (v && m_traits.Models == TModelSource::ClassList && m_traits.ClassesPerSide)
        v->FillModels(SideClassNames(side));
}

void TModLogic::SideChanged(const TBot& bot)
{
    TModView* v = View();
    if (!v)
        return;
    FillSideModels(bot[3]);
    v->SelectModel(ModelIndex(bot));
    v->ShowModelPicture(PictureName(bot));
}

void TModLogic::ShowBotRecord(const TBot& bot)
{
    TModView* v = View();
    if (!v)
        return;
    v->ShowBotName(bot[0]);
    v->ShowSide(bot[3]);
    SideChanged(bot);
    v->ShowBotSkill(UInit::WholeNumber(bot[2], nullptr));
}

void TModLogic::ShowBot()
{
    TModView* v = View();
    if (!v || !v->HasBotList())
        return;
    const UInit::TLoadingGuard loading;
    const int i = v->CurrentBot();
    const QVector<TBot> bots = Records();
    if (i < 0 || i >= bots.size()) {
        ClearBotFields();
        v->HideBotProperties();
    } else {
        ShowBotRecord(bots[i]);
    }
}

void TModLogic::DeleteBots()
{
    TModView* v = View();
    if (!v || !v->HasSelectedBots())
        return;
    if (!Dialogs::Confirm(QStringLiteral("Are you sure you want to delete selected bot(s) ?"),
                          v->DialogParent()))
        return;
    v->DeleteSelectedBots(State.BotCount, Bots());
    ResizeRecords(State.BotCount);
    ShowBot();
}

TBot TModLogic::NewBot(bool random)
{
    TBot bot;
    const TModView* v = View();
    if (!random || !v) {
        bot[0] = QStringLiteral("NewBot");
        bot[1] = m_traits.DefaultModel;
        bot[2] = m_traits.DefaultSkill;
        return bot;
    }
    // A drawn name keeps the rule of a typed one, the mod's own refused characters included.
    bot[0] = FieldBotName(v->PickRandomBotName());
    const QStringList models = v->ModelItems();
    // An empty chooser gives the mod's plain model rather than nothing.
    if (models.isEmpty())
        bot[1] = m_traits.DefaultModel;
    else if (m_traits.Models == TModelSource::ClassList)
        bot[1] = QString::number(UQOR::RandomInRange(1, int(models.size())));
    else
        bot[1] = models[UQOR::RandomInRange(0, int(models.size()) - 1)];
    bot[2] = QString::number(RandomSkill());
    return bot;
}

int TModLogic::RandomSkill() const
{
    const TSkillDraw& draw = m_traits.RandomSkill;
    int low = draw.Low;
    int high = draw.High == TSkillDraw::MaxSkill ? MaxSkill() : draw.High;
    // A skill the slider cannot show would be shown, and saved, as another.
    int shownLow = low;
    int shownHigh = high;
    if (const TModView* v = View(); v && v->BotSkillRange(shownLow, shownHigh)) {
        low = qMax(low, shownLow);
        high = qMin(high, shownHigh);
    }
    return UQOR::RandomInRange(qMin(low, high), high);
}

TBot TModLogic::CreatedBot(bool random)
{
    TBot bot = NewBot(random);
    // Whatever the mod's NewBot names it (the plain name, a drawn one, its model's), two bots of
    // one name would be refused by the next save: the new one takes a name of its own.
    bot[0] = BotFiles::FreeName(bot[0], ListedBotNames());
    return bot;
}
