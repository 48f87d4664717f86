#include "mods/common/ModWindow.h"

#include "core/UInit.h"
#include "mods/common/WindowParts.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>

// The Chat page of every mod window: the chat memo, the chat-file chooser and the three chat
// sliders (shown for the bot that reads them).

using namespace ModWindowParts;

void TModWindow::BuildChatPage(QWidget* p)
{
    chatkill = new QPlainTextEdit(p);
    chatkill->setObjectName(Prefixed(QStringLiteral("chatkill")));
    chatkill->setLineWrapMode(QPlainTextEdit::NoWrap);
    chatkill->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chatkill->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chatkill->setGeometry(8, 8, 555, 266);
    ChatNote = AddLabel(p, QStringLiteral("ChatNote"),
                        QStringLiteral("%n  can be used to insert player's name."), 8, 280, 290);
    Lab_SelectChat = AddLabel(p, QStringLiteral("Lab_SelectChat"), QStringLiteral("Chat files"), 310, 280, 66);
    Selectchat = new QComboBox(p);
    Selectchat->setObjectName(Prefixed(QStringLiteral("Selectchat")));
    Selectchat->setGeometry(380, 276, 183, 22);
    Selectchat->installEventFilter(this);
    connect(Selectchat, &QComboBox::activated, this, &TModWindow::SelectChatChange);
    Lab_SelectChat->hide();
    Selectchat->hide();

    const QString second = QStringLiteral("Never                     Always");
    Lab_chatfreq = AddLabel(p, QStringLiteral("Lab_chatfreq"),
                            QStringLiteral("       Chat frequency\n") + second, 8, 300, 180, 32);
    Chatfreq = Slider(p, Prefixed(QStringLiteral("Chatfreq")), 0, 100, 8, 334, 170);
    Lab_chatkill = AddLabel(p, QStringLiteral("Lab_chatkill"),
                            QStringLiteral("       Chat when kill\n") + second, 196, 300, 180, 32);
    chatfreq_kill = Slider(p, Prefixed(QStringLiteral("chatfreq_kill")), 0, 100, 196, 334, 170);
    Lab_chatdied = AddLabel(p, QStringLiteral("Lab_chatdied"),
                            QStringLiteral("       Chat when die\n") + second, 384, 300, 180, 32);
    Chatfreq_died = Slider(p, Prefixed(QStringLiteral("Chatfreq_died")), 0, 100, 384, 334, 170);
    // They start at the store's read defaults, so a first save without a store writes those.
    Chatfreq->setValue(10);
    chatfreq_kill->setValue(20);
    Chatfreq_died->setValue(10);
    for (QSlider* s : {Chatfreq, chatfreq_kill, Chatfreq_died}) {
        s->setTickInterval(10);
        s->setPageStep(10);
        s->hide();
        connect(s, &QSlider::valueChanged, this, [this] {
            if (UInit::LoadingDone == 1)
                OnChange();
        });
    }
    for (QLabel* l : {Lab_chatfreq, Lab_chatkill, Lab_chatdied})
        l->hide();
    // The memo is a saved setting like any other: the user's edits mark the mod modified (the
    // loaders block its signals while they fill it).
    connect(chatkill, &QPlainTextEdit::textChanged, this, [this] {
        if (UInit::LoadingDone == 1)
            OnChange();
    });
}
