#pragma once
// parabot.cfg, the settings file of the Parabot bot program (Parabot\<game>\parabot.cfg):
// eight "Key = Value" settings set from a mod's bot store at every launch. Half-Life
// Deathmatch, Deathmatch Classic, Holy Wars and Opposing Force write it. The file is the
// user's too: every line that sets none of the eight keys stays as it was.
#include "platform/FileSys.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TIniFile;

namespace Parabot {

// The eight lines from the store's [Default] section. spawnBots is the number of bots the launch
// plays (MinPlayers is one more, the host). peaceFromStore: "PeaceMode" follows the store's
// "botdontshoot"; false: always "off".
QStringList CfgLines(const TIniFile& store, int spawnBots, bool peaceFromStore);
// The file's new bytes: old with each line that sets one of the keys of managed ("Key = Value"
// lines, the key matched trimmed and without regard to case) replaced by that key's line, and
// the keys old does not set appended in managed's order. Every other line (comments, the user's
// own settings, blank lines) keeps its bytes and its line end.
QByteArray MergeCfg(const QByteArray& old, const QStringList& managed);
// Sets them in path, keeping the rest of an existing file. The folder is Parabot's own and is
// not created: a missing one is an error naming the file, as is a file that cannot be read.
bool WriteCfg(const QString& path, const TIniFile& store, int spawnBots, bool peaceFromStore,
              QString& error);
// What WriteCfg would write: the file, in a folder it does not make; nothing when the file is
// there with every setting as it would be written.
QList<FileSys::TWriteTarget> CfgTargets(const QString& path, const TIniFile& store, int spawnBots,
                                        bool peaceFromStore);

} // namespace Parabot
