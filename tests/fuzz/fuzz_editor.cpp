// The File Editor: a file loaded into it and saved unchanged keeps its lines and its encoding,
// and a second load and save writes the same bytes.
#include "FuzzSupport.h"

#include "core/UInit.h"
#include "platform/FileSys.h"
#include "ui/UEditor.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Init(argc, argv);
    UInit::AppPath = Fuzz::Scratch(QStringLiteral("program"));
    QDir().mkpath(UInit::AppPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const QString path = Fuzz::Scratch(QStringLiteral("mod/server.cfg"));
    Fuzz::Put(path, bytes);
    FileSys::TEncoding encoding;
    const QStringList lines = FileSys::SplitLines(FileSys::Decode(bytes, &encoding));

    static TEditor* editor = new TEditor;
    editor->LoadFile(path);
    editor->BEdit_SaveClick();
    const QByteArray saved = Fuzz::Get(path);
    FileSys::TEncoding after;
    FUZZ_CHECK(FileSys::SplitLines(FileSys::Decode(saved, &after)) == lines,
               Fuzz::Shown(lines) + QStringLiteral(" saved as ") + Fuzz::Shown(FileSys::SplitLines(FileSys::Decode(saved))));
    FUZZ_CHECK(after == encoding || FileSys::IsLatin1(encoding), QStringLiteral("encoding %1 -> %2").arg(int(encoding)).arg(int(after)));
    editor->LoadFile(path);
    editor->BEdit_SaveClick();
    FUZZ_CHECK(Fuzz::Get(path) == saved, QStringLiteral("a second save changed the file"));
    return 0;
}
