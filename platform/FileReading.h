#pragma once
// Reading files: bytes as they are, or lines decoded as TextEncodings.h reads them. Reads see
// the files as an open commit (FileCommit.h) will leave them.
#include "TextEncodings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace FileSys {

// A file's bytes as they are; false with a message naming the file when it cannot be read.
bool ReadBytes(const QString& path, QByteArray& bytes, QString* error = nullptr);
// The bytes of the plain file at exactly that path (not resolved), read into the room bytes
// already have, so a caller that reads the same file again and again can keep one buffer. False
// when it is not there, no plain file (a folder, a pipe) or cannot be read; bytes then hold
// nothing of use.
bool ReadPlainFile(const QString& path, QByteArray& bytes);

// Reads every line; CR LF, LF and CR all end a line, a last line without an ending counts.
// Bytes are decoded as UTF-8 when the file is valid UTF-8, otherwise as Latin-1, so a load
// followed by a save in the reported encoding gives the same bytes back.
bool ReadLines(const QString& path, QStringList& lines, TEncoding* encoding = nullptr,
               QString* error = nullptr);


} // namespace FileSys
