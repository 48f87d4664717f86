#pragma once
// The logic's view without a window (mods/common/ModView.h): every step answers as an absent
// control would, the controls a test gives live under a plain widget, and the modified flag is
// kept. The template's routines and the cvar rows run on it as on a mod window, so the logic
// can be driven without one.
#include "mods/common/ModLogic.h"
#include "mods/common/ModView.h"

#include <QWidget>

class THeadlessView : public TModView {
public:
    explicit THeadlessView(TModLogic& logic) : m_logic(logic) { m_logic.SetView(this); }
    ~THeadlessView()
    {
        if (m_logic.View() == this)
            m_logic.SetView(nullptr);
    }
    THeadlessView(const THeadlessView&) = delete;
    THeadlessView& operator=(const THeadlessView&) = delete;

    // The parent of the controls the test gives the view (by objectName).
    QWidget Controls;

    QWidget* DialogParent() override { return nullptr; }
    QWidget* ControlWidget(const QString& objectName) const override
    {
        return Controls.findChild<QWidget*>(objectName);
    }
    TModTeams* Teams() const override { return nullptr; }
    void Modif_Param() override { m_logic.State.Modified = 1; }

    void ListMaps(const QString&, const QString&, const QString&, bool) override {}
    void ReadMapCycle(const QString&) override {}
    bool WriteMapCycle(QString&) override { return true; }
    void ClearMapCycle() override {}
    bool MapCycleEmpty() const override { return false; }
    void FillKeyChoosers() override {}
    void SetSpawnBot(int) override {}
    void ShowBotsPageValues(const TBotsPageValues&, bool) override {}
    TBotsPageValues BotsPageValues() const override { return {}; }
    bool HasBotList() const override { return false; }
    bool BotListEmpty() const override { return false; }
    int CurrentBot() const override { return -1; }
    bool HasSelectedBots() const override { return false; }
    void EmptyBotList() override {}
    void AddBotNames(const QStringList&) override {}
    void ClearBotSelection() override {}
    void DeleteSelectedBots(int&, QVector<TBot>&) override {}
    bool SelectFirstBot() override { return false; }
    void HideBotProperties() override {}
    QString PickRandomBotName() const override { return QString(); }
    void ClearBotEditor() override {}
    void ShowBotName(const QString&) override {}
    void ShowSide(const QString&) override {}
    void ShowBotSkill(int) override {}
    QStringList ModelItems() const override { return {}; }
    void FillModels(const QStringList&) override {}
    void SelectModel(int) override {}
    void ShowModelPicture(const QString&) override {}
    bool BotSkillRange(int&, int&) const override { return false; }
    bool HasChatMemo() const override { return false; }
    bool ChatMemoEmpty() const override { return true; }
    void ClearChatMemo() override {}
    bool ReadChatMemoFile(QString&) override { return true; }
    bool WriteChatMemoFile(QString&) override { return true; }

private:
    TModLogic& m_logic;
};
