// The program's command line, run as a user's script runs it: the real executable, with no display.
// Printing through it is tested against the private print server (tests/support/print-server).
#include "EnvelopeInPdf.h"
#include "Headless.h"
#include "PdfEnvelope.h"
#include "ReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// In the given language, the user's other locale settings left out.
Outcome vornel(const QStringList& arguments, const QString& lang = QStringLiteral("ru_RU.UTF-8")) {
    // Starts from the caller's environment. LC_ALL and the paper and measurement categories would
    // override LANG, and LANGUAGE would override its message language, so removing them lets lang
    // alone decide both language and paper.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MEASUREMENT", "LC_PAPER", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), lang);
    // As in a desktop session: without it Qt's window application object warns on stderr.
    static const QTemporaryDir runtimeDir;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    // The Outcome holds the exit status and the two output streams.
    return runHeadless(QStringLiteral(VORNEL_EXECUTABLE), arguments, env);
}

// Hidden and system entries are listed too, so a leftover dot-named temporary file, a device or a
// pipe is counted; folders are not.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Where the envelope's lines must come out, in millimetres from the sheet's top-left corner: the printable
// corner 6.35 mm in, and on Letter moved left just enough for the drawing to stay whole.
struct Paper {
    const char* name;
    QSizeF sheetMm;
    // Offsets of the printable corner from the sheet's left and top edges, in millimetres.
    double originX;
    double originY;
};
const Paper A4{"a4", {297, 210}, 6.35, 6.35};
// Letter's printable corner comes out 3.05 mm from the left edge.
const Paper Letter{"letter", {279.4, 215.9}, 6.35 - 3.3, 6.35};

void expectEnvelope(const QString& file, const Paper& paper) {
    // Adds a fixed 20 mm across and 32 mm down to the paper's origin. On A4 the expected point is
    // 26.35 mm, 38.35 mm; on Letter it is 23.05 mm, 38.35 mm.
    expectEnvelopeInPdf(file, paper.sheetMm, paper.originX + 20, paper.originY + 32);
}

TEST(CommandLine, PdfOfEachTemplateOnEachPaperAtTrueSize) {
    QTemporaryDir dir;
    // Two papers by three templates gives six runs, each writing its own file, such as a4-0.pdf.
    for (const Paper* paper : {&A4, &Letter}) {
        for (const char* index : {"0", "1", "2"}) {
            SCOPED_TRACE(testing::Message() << paper->name << ", template " << index);
            const QString file = dir.filePath(QStringLiteral("%1-%2.pdf").arg(paper->name, index));
            const Outcome o = vornel({QStringLiteral("--pdf"), file, QStringLiteral("--paper"),
                                      QString::fromLatin1(paper->name), QStringLiteral("--template"),
                                      QString::fromLatin1(index)});
            // ASSERT ends the whole test at the first failed run, since that run's file has
            // nothing to measure.
            ASSERT_EQ(o.status, 0) << o.err.toStdString();
            // A successful run writes nothing to either stream.
            EXPECT_TRUE(o.out.isEmpty());
            EXPECT_TRUE(o.err.isEmpty()) << o.err.toStdString();
            expectEnvelope(file, *paper);
        }
    }
    // Nothing but the files asked for: no temporary file stays behind.
    EXPECT_EQ(filesIn(dir.path()).size(), 6);
}

TEST(CommandLine, WithoutPaperTheLocaleChoosesIt) {
    // The paper each locale must choose. lang reaches the program as LANG alone, because the
    // helper strips LC_PAPER.
    const struct {
        const char* lang;
        const Paper* paper;
    } cases[] = {
        {"ru_RU.UTF-8", &A4},
        {"en_US.UTF-8", &Letter},
        {"en_GB.UTF-8", &A4}, // Britain measures in inches but cuts its paper to A4
        {"C", &A4},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        const QString file = dir.filePath(QString::fromLatin1(c.lang) + QStringLiteral(".pdf"));
        const Outcome o = vornel({QStringLiteral("--pdf"), file}, QString::fromLatin1(c.lang));
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
        // Only the sheet's size is compared. A4's 297 mm and Letter's 279.4 mm differ by far more
        // than the 0.3 mm allowed.
        const MeasuredPdf m = measurePdf(file);
        EXPECT_NEAR(m.sheetMm.width(), c.paper->sheetMm.width(), 0.3);
        EXPECT_NEAR(m.sheetMm.height(), c.paper->sheetMm.height(), 0.3);
    }
}

TEST(CommandLine, WrongArgumentsGiveOneLineAndTheWayToTheHelpAndStatusTwoAndWriteNothing) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.pdf"));
    // Each case is a command line and the one message it must produce. A single-dash spelling
    // counts as a repeat of the double-dash option, and anything after -- is a stray argument. A
    // comma decimal such as 145,4 is parsed and then judged by range. Both calibration ranges are
    // 3% either side of the line's length: 194 to 206 mm for 200 mm, and 145.5 to 154.5 mm for 150
    // mm.
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        // Qt's own words, in Russian as the rest.
        {{QStringLiteral("--frobnicate")}, "Неизвестный параметр «frobnicate»."},
        {{QStringLiteral("-x")}, "Неизвестный параметр «x»."},
        {{QStringLiteral("--pdf")}, "Отсутствует значение после «--pdf»."},
        {{QStringLiteral("--pdf"), file, QStringLiteral("--template"), QStringLiteral("3")},
         "Недопустимый шаблон «3»: нужно 0, 1 или 2."},
        {{QStringLiteral("--pdf"), file, QStringLiteral("--template"), QStringLiteral("-1")},
         "Недопустимый шаблон «-1»: нужно 0, 1 или 2."},
        {{QStringLiteral("--pdf"), file, QStringLiteral("--template"), QStringLiteral("one")},
         "Недопустимый шаблон «one»: нужно 0, 1 или 2."},
        {{QStringLiteral("--pdf"), file, QStringLiteral("--template"), QStringLiteral("+1")},
         "Недопустимый шаблон «+1»: нужно 0, 1 или 2."},
        {{QStringLiteral("--pdf"), file, QStringLiteral("--template"), QStringLiteral(" 1")},
         "Недопустимый шаблон « 1»: нужно 0, 1 или 2."},
        {{QStringLiteral("--pdf"), file, QStringLiteral("--template=01")},
         "Недопустимый шаблон «01»: нужно 0, 1 или 2."},
        // Given twice, the first would be silently lost.
        {{QStringLiteral("--pdf"), file, QStringLiteral("--pdf"), dir.filePath(QStringLiteral("y.pdf"))},
         "--pdf можно задать только один раз."},
        {{QStringLiteral("--pdf"), file, QStringLiteral("--template"), QStringLiteral("1"),
          QStringLiteral("--template"), QStringLiteral("2")},
         "--template можно задать только один раз."},
        {{QStringLiteral("--pdf"), file, QStringLiteral("--paper"), QStringLiteral("a4"),
          QStringLiteral("--paper=letter")},
         "--paper можно задать только один раз."},
        {{QStringLiteral("--print"), QStringLiteral("--print")}, "--print можно задать только один раз."},
        {{QStringLiteral("--list-printers"), QStringLiteral("-list-printers")},
         "--list-printers можно задать только один раз."},
        {{QStringLiteral("--pdf"), file, QStringLiteral("--paper"), QStringLiteral("a5")},
         "Недопустимая бумага «a5»: нужно a4 или letter."},
        {{QStringLiteral("--pdf"), file, QStringLiteral("--printer"), QStringLiteral("Office")},
         "--printer задаётся только с --print, --calibration-sheet или --calibrate."},
        {{QStringLiteral("--print"), QStringLiteral("--paper"), QStringLiteral("a4")},
         "--paper задаётся только с --pdf."},
        {{QStringLiteral("--list-printers"), QStringLiteral("--template"), QStringLiteral("1")},
         "--template задаётся только с --print или --pdf."},
        {{QStringLiteral("--pdf"), file, QStringLiteral("--print")},
         "Задайте одно из --list-printers, --print, --pdf, --calibration-sheet и --calibrate."},
        {{QStringLiteral("--template"), QStringLiteral("1")},
         "Задайте одно из --list-printers, --print, --pdf, --calibration-sheet и --calibrate."},
        {{QStringLiteral("--pdf"), file, QStringLiteral("extra")}, "Лишний аргумент «extra»."},
        {{QStringLiteral("extra"), QStringLiteral("--pdf"), file}, "Лишний аргумент «extra»."},
        {{QStringLiteral("extra")}, "Лишний аргумент «extra»."},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("extra")},
         "Лишний аргумент «extra»."},
        {{QStringLiteral("--pdf"), file, QStringLiteral("--"), QStringLiteral("--print")},
         "Лишний аргумент «--print»."},
        {{QStringLiteral("--pdf"), QString()}, "Для --pdf нужно имя файла."},
        // Checked before any printer is asked, and nothing is stored.
        {{QStringLiteral("--calibrate"), QStringLiteral("202")},
         "Неверные измерения «202»: нужно ШИРИНАxВЫСОТА в миллиметрах, например 202x148.5, или reset."},
        {{QStringLiteral("--calibrate"), QStringLiteral("202x-148")},
         "Неверные измерения «202x-148»: нужно ШИРИНАxВЫСОТА в миллиметрах, например 202x148.5, или reset."},
        {{QStringLiteral("--calibrate"), QStringLiteral("207x150")},
         "Измерение 207,0 мм не может быть верным: линия 200,0 мм на любом исправном принтере выходит от "
         "194,0 до 206,0 мм."},
        {{QStringLiteral("--calibrate"), QStringLiteral("200x145,4")},
         "Измерение 145,4 мм не может быть верным: линия 150,0 мм на любом исправном принтере выходит от "
         "145,5 до 154,5 мм."},
        {{QStringLiteral("--calibration-sheet"), QStringLiteral("--template"), QStringLiteral("1")},
         "--template задаётся только с --print или --pdf."},
        {{QStringLiteral("--calibrate"), QStringLiteral("reset"), QStringLiteral("--print")},
         "Задайте одно из --list-printers, --print, --pdf, --calibration-sheet и --calibrate."},
    };
    // Every case must fail with status 2, leave standard output empty and write nothing into the
    // folder, not even the x.pdf that most cases name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome o = vornel(c.arguments);
        EXPECT_EQ(o.status, 2);
        EXPECT_TRUE(o.out.isEmpty());
        // Standard error must be exactly one prefixed line with the message, followed by the line
        // pointing to the help.
        EXPECT_EQ(o.err, QStringLiteral("vornel: ") + QString::fromUtf8(c.message) +
                             QStringLiteral("\nПодробнее: vornel --help\n"));
        EXPECT_TRUE(filesIn(dir.path()).isEmpty());
    }
}

// The help speaks the program's language, Qt's stock lines too: Russian for a Russian locale and one that
// names no language, English for any other. --help-all adds Qt's own options.
TEST(CommandLine, HelpAndVersion) {
    // A locale of C or C.UTF-8 names no language and gets Russian; an English or German locale
    // gets English. withQtOptions marks the two help-all spellings.
    const struct {
        const char* flag;
        const char* lang;
        bool withQtOptions;
        bool english;
    } cases[] = {
        {"--help", "ru_RU.UTF-8", false, false},  {"-h", "C.UTF-8", false, false},
        {"--help-all", "C", true, false},         {"-h", "en_US.UTF-8", false, true},
        {"-help-all", "en_US.UTF-8", true, true}, {"--help", "de_DE.UTF-8", false, true},
    };
    // Lines only the Russian help may hold: the program's own option texts and Qt's stock ones.
    const char* const russian[] = {"--printer <имя>",
                                   "--pdf <файл>",
                                   "Использование: ",
                                   "Параметры:",
                                   "Вывод справки по параметрам",
                                   "Показать сведения о версии."};
    // Their English counterparts, entry for entry.
    const char* const english[] = {"--printer <name>",
                                   "--pdf <file>",
                                   "Usage: ",
                                   "Options:",
                                   "Displays help on commandline options.",
                                   "Displays version information."};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag << " " << c.lang);
        const Outcome help = vornel({QString::fromLatin1(c.flag)}, QString::fromLatin1(c.lang));
        EXPECT_EQ(help.status, 0);
        // Option names that appear in either language.
        for (const char* line :
             {"--list-printers", "--print", "--paper <a4|letter>", "--template <0|1|2>", "--version"})
            EXPECT_TRUE(help.out.contains(QString::fromUtf8(line))) << line;
        for (const char* line : c.english ? english : russian)
            EXPECT_TRUE(help.out.contains(QString::fromUtf8(line))) << line;
        // The other language's lines must be absent, so a half-translated help fails.
        for (const char* other : c.english ? russian : english)
            EXPECT_FALSE(help.out.contains(QString::fromUtf8(other))) << other;
        // Qt's own options appear only with help-all.
        for (const char* qtOption : {"--platform <", "--qwindowtitle <", "--reverse"})
            EXPECT_EQ(help.out.contains(QString::fromLatin1(qtOption)), c.withQtOptions) << qtOption;
        // English help may hold no Cyrillic letter at all, not just none of the listed lines.
        if (c.english)
            EXPECT_FALSE(help.out.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))))
                << help.out.toStdString();
        EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
    }

    for (const char* flag : {"--version", "-v"}) {
        const Outcome version = vornel({QString::fromLatin1(flag)});
        EXPECT_EQ(version.status, 0);
        // The helper's default LANG is Russian, so the version line comes in Russian.
        EXPECT_EQ(version.out, QStringLiteral("Ворнель [light] 1.13\n"));
    }
}

// The program's own messages in the user's language; the print system's own line stays as it stands.
TEST(CommandLine, MessagesSpeakTheUsersLanguage) {
    const QTemporaryDir dir;
    // A file under a folder that does not exist, so creating it fails.
    const QString missing = dir.filePath(QStringLiteral("missing/x.pdf"));
    // LANGUAGE, when set, is a list tried before LANG. en:ru gives English even under a Russian
    // LANG, while de:ru falls through German to Russian. An empty entry leaves LANGUAGE unset.
    const struct {
        const char* language; // LANGUAGE, before LANG
        const char* lang;
        bool english;
    } locales[] = {
        {"", "C.UTF-8", false},         {"", "ru_RU.UTF-8", false}, {"en", "C.UTF-8", true},
        {"en:ru", "ru_RU.UTF-8", true}, {"", "de_DE.UTF-8", true},  {"de:ru", "de_DE.UTF-8", false},
    };
    // The Russian and English forms of each command's first output. The system's reason after a
    // file name and the print system's System Error line stay the same in both.
    const struct {
        QStringList arguments;
        int status;
        QString russian;
        QString english;
    } commands[] = {
        {{QStringLiteral("--version")},
         0,
         QStringLiteral("Ворнель [light] 1.13\n"),
         QStringLiteral("Vornel [light] 1.13\n")},
        {{QStringLiteral("--template"), QStringLiteral("3"), QStringLiteral("--pdf"), missing},
         2,
         QStringLiteral("vornel: Недопустимый шаблон «3»: нужно 0, 1 или 2.\n"),
         QStringLiteral("vornel: Invalid template '3': expected 0, 1 or 2.\n")},
        {{QStringLiteral("--pdf"), missing},
         1,
         QStringLiteral("Не удалось создать файл «%1». No such file or directory.\n").arg(missing),
         QStringLiteral("Cannot create file \"%1\". No such file or directory.\n").arg(missing)},
        {{QStringLiteral("--list-printers")},
         1,
         QStringLiteral("System Error.  Code: 1282.\nСервер печати 127.0.0.1:9 недоступен.\n"),
         QStringLiteral("System Error.  Code: 1282.\nThe print server 127.0.0.1:9 is not available.\n")},
    };
    for (const auto& l : locales) {
        // A fresh environment for each locale. LC_ALL and LC_MESSAGES would outrank LANG, and a
        // LANGUAGE inherited from the caller would outrank both.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(QString::fromLatin1(name));
        if (*l.language)
            env.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(l.language));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(l.lang));
        // Points the print system at a server that refuses, so the printer list fails at once.
        env.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("127.0.0.1:9"));
        // Created once for all locales and removed when the test program ends.
        static const QTemporaryDir runtimeDir;
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
        for (const auto& c : commands) {
            SCOPED_TRACE(testing::Message() << "LANGUAGE=" << l.language << " LANG=" << l.lang << " "
                                            << c.arguments.join(u' ').toStdString());
            const Outcome o = runHeadless(QStringLiteral(VORNEL_EXECUTABLE), c.arguments, env);
            EXPECT_EQ(o.status, c.status);
            // A run that succeeds speaks on standard output; one that fails speaks on standard
            // error.
            const QString written = c.status == 0 ? o.out : o.err;
            const QString& expected = l.english ? c.english : c.russian;
            // Only the first expected.size() characters are compared, so later lines such as the
            // pointer to the help go unchecked. A shorter output is compared whole and fails.
            EXPECT_EQ(written.first(std::min(written.size(), expected.size())).toStdString(),
                      expected.toStdString());
            // Neither stream of an English run may hold any Cyrillic letter.
            if (l.english)
                EXPECT_FALSE((o.out + o.err).contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))))
                    << (o.out + o.err).toStdString();
        }
    }
    // No run created a file in the folder.
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());
}

// libcups is loaded with the print system's module, only by the commands that print: the loader's own
// account of what it loads says so.
TEST(CommandLine, OnlyThePrintingCommandsLoadThePrintSystem) {
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("envelope.pdf"));
    const struct {
        QStringList arguments;
        bool loadsCups;
    } cases[] = {
        {{QStringLiteral("--pdf"), pdf}, false},
        {{QStringLiteral("--help")}, false},
        {{QStringLiteral("--version")}, false},
        {{QStringLiteral("--list-printers")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LD_DEBUG=files makes the dynamic loader report every file it loads on standard error.
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        // A server that refuses at once: the list fails, after the module is loaded.
        env.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("127.0.0.1:9"));
        const Outcome o = runHeadless(QStringLiteral(VORNEL_EXECUTABLE), c.arguments, env);
        // Only the printer list fails, with status 1, against the refusing server.
        EXPECT_EQ(o.status, c.loadsCups ? 1 : 0);
        // Without the loader's report, the checks below would pass for nothing.
        EXPECT_TRUE(o.err.contains(QStringLiteral("file=libQt6Core.so.6"))) << "the loader said nothing";
        EXPECT_EQ(o.err.contains(QStringLiteral("file=libcups.so.2")), c.loadsCups);
        // The program's print system module and libcups are loaded together or not at all.
        EXPECT_EQ(o.err.contains(QStringLiteral("vornel-cups.so")), c.loadsCups);
    }
}

// A module by the print system's name in the current folder, or in ../lib/vornel from it, is never loaded:
// the program's own is, found beside the program's file, with /proc or without it.
TEST(CommandLine, AModuleInTheCurrentFolderIsNeverLoaded) {
    const QTemporaryDir dir;
    const QString here = dir.filePath(QStringLiteral("bin"));
    const QString mark = dir.filePath(QStringLiteral("loaded"));
    // The planted copies lie in bin, which is the working folder of the runs, and in lib/vornel
    // beside it, which is ../lib/vornel seen from bin.
    for (const QString& folder : {here, dir.filePath(QStringLiteral("lib/vornel"))}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PLANTED_MODULE), folder + QStringLiteral("/vornel-cups.so")));
    }
    // Hiding /proc needs root and a working unshare -m; a trial run of true tells whether both are
    // there.
    const bool canHideProc =
        geteuid() == 0 &&
        QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")}) == 0;
    // Both cases list printers. The case without /proc makes a private mount namespace, unmounts
    // /proc lazily, checks that it is gone, and then execs the program, which sh -c receives as
    // $0.
    const struct {
        const char* name;
        QStringList command;
    } cases[] = {
        {"with /proc", {QStringLiteral(VORNEL_EXECUTABLE), QStringLiteral("--list-printers")}},
        {"without /proc",
         {QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
          QStringLiteral("umount -l /proc && test ! -e /proc/self && exec \"$0\" --list-printers"),
          QStringLiteral(VORNEL_EXECUTABLE)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.command.first() == QStringLiteral("unshare") && !canHideProc) {
            std::printf("skipped %s: hiding /proc needs root and mount namespaces\n", c.name);
            continue;
        }
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer's own runtime reads /proc to know the stacks, and reports false faults without it.
        if (c.command.first() == QStringLiteral("unshare")) {
            std::printf("skipped %s: the address sanitizer needs /proc\n", c.name);
            continue;
        }
#endif
        // The mark appears only if the planted module ran, so a mark left by the previous case is
        // removed first.
        QFile::remove(mark);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Tells the planted module where to leave its mark.
        env.insert(QStringLiteral("VORNEL_PLANTED_MARK"), mark);
        // A server that refuses at once: the real module says so.
        env.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("127.0.0.1:9"));
        // No display, so the run stays headless.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        QProcess p;
        p.setProcessEnvironment(env);
        // The planted bin folder is the run's current folder.
        p.setWorkingDirectory(here);
        p.start(c.command.first(), c.command.mid(1));
        // Waits at most 60 seconds, so a hang fails the test.
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_FALSE(QFile::exists(mark)) << "the planted module was loaded";
        // Status 1 and the real module's words show that the printer list ran through the
        // program's own module.
        EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("Сервер печати 127.0.0.1:9 недоступен.")))
            << err.toStdString();
    }
}

// Qt's own options, in either spelling. Beside a command they are let pass. Alone they open the window,
// whose application object takes them; with no display it stops at the platform, which shows it did.
TEST(CommandLine, QtsOwnOptionsKeepWorking) {
    QTemporaryDir dir;
    // Qt options placed before a command must be let through while --pdf still writes a PDF. In
    // the last case, the --pdf right after --qwindowtitle is the title, and the second --pdf is
    // the command.
    const QStringList besideCommand[] = {
        {QStringLiteral("-platform"), QStringLiteral("offscreen")},
        {QStringLiteral("--platform"), QStringLiteral("offscreen")},
        {QStringLiteral("-style"), QStringLiteral("Fusion")},
        {QStringLiteral("--style=Fusion"), QStringLiteral("-reverse")},
        // A value that looks like an option is still the value.
        {QStringLiteral("--qwindowtitle"), QStringLiteral("--pdf")},
    };
    int n = 0;
    for (const QStringList& qtOptions : besideCommand) {
        SCOPED_TRACE(qtOptions.join(QLatin1Char(' ')).toStdString());
        // Files 1.pdf to 5.pdf, one per case.
        const QString file = dir.filePath(QStringLiteral("%1.pdf").arg(++n));
        const Outcome o = vornel(qtOptions + QStringList{QStringLiteral("--pdf"), file});
        EXPECT_EQ(o.status, 0);
        EXPECT_TRUE(o.err.isEmpty()) << o.err.toStdString();
        QFile pdf(file);
        // Only the first five bytes, the PDF header, are checked.
        EXPECT_TRUE(pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-");
    }

    // Qt options given alone. An explicit platform must appear by name in Qt's failure message;
    // with none given, Qt's message names xcb.
    const struct {
        QStringList arguments;
        const char* platform;
    } alone[] = {
        {{QStringLiteral("--platform"), QStringLiteral("vornel-none")}, "vornel-none"},
        {{QStringLiteral("-platform"), QStringLiteral("vornel-none")}, "vornel-none"},
        {{QStringLiteral("--style"), QStringLiteral("Fusion")}, "xcb"},
        {{QStringLiteral("-style=Fusion"), QStringLiteral("--reverse")}, "xcb"},
    };
    for (const auto& c : alone) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome o = vornel(c.arguments);
        // Status 2 would mean the program's own parser rejected the options.
        EXPECT_NE(o.status, 2);
        // No message of the program's own may appear.
        EXPECT_FALSE(o.err.contains(QStringLiteral("vornel:"))) << o.err.toStdString();
        EXPECT_TRUE(o.err.contains(QStringLiteral("Qt platform plugin \"%1\"").arg(c.platform)))
            << o.err.toStdString();
    }
}

// A full folder holding one file of a few bytes; not usable when the tests may not mount one.
class FullFolder {
public:
    FullFolder(const QString& name, const QByteArray& content) {
        // Mounts an 8 KiB tmpfs over the temporary folder, which only root may do. Otherwise
        // nothing is written and usable() is false.
        mounted_ = geteuid() == 0 &&
                   ::mount("tmpfs", dir_.path().toLocal8Bit().constData(), "tmpfs", 0, "size=8k") == 0;
        // The file is written only on the mounted tmpfs.
        QFile file(dir_.filePath(name));
        if (mounted_ && file.open(QIODevice::WriteOnly))
            file.write(content);
        file.close();
        // Whatever room is left is taken.
        QFile filler(dir_.filePath(QStringLiteral(".filler")));
        // Writes 512-byte blocks unbuffered until one fails, so no room is left for the program's
        // output.
        if (mounted_ && filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            while (filler.write(QByteArray(512, 'x')) > 0) {
            }
    }
    // Unmounts before the temporary folder is removed, uncovering the empty folder below the
    // mount.
    ~FullFolder() {
        if (mounted_)
            ::umount(dir_.path().toLocal8Bit().constData());
    }
    bool usable() const { return mounted_; }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

TEST(CommandLine, AFolderThatIsNotThereIsReported) {
    QTemporaryDir dir;
    const QString noFolder = dir.filePath(QStringLiteral("missing/Конверт.pdf"));
    const Outcome o = vornel({QStringLiteral("--pdf"), noFolder});
    EXPECT_EQ(o.status, 1);
    // The message quotes the path and ends with the system's own reason, untranslated.
    EXPECT_EQ(o.err,
              QStringLiteral("Не удалось создать файл «%1». No such file or directory.\n").arg(noFolder));
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());
}

TEST(CommandLine, AReadOnlyFolderIsReportedWithTheSystemsReasonAndLeavesNothing) {
    ReadOnlyFolder readOnly(QDir::tempPath() + QStringLiteral("/vornel-read-only-XXXXXX"));
    if (!readOnly.usable())
        GTEST_SKIP() << "root here may not mount a read-only file system, and ignores permissions";
    const QString inReadOnly = readOnly.path() + QStringLiteral("/Конверт.pdf");
    // Root passes permission checks, so for root the expected reason is the read-only file system;
    // for other users it is the permission.
    const QString reason =
        geteuid() == 0 ? QStringLiteral("Read-only file system") : QStringLiteral("Permission denied");
    const Outcome o = vornel({QStringLiteral("--pdf"), inReadOnly});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, QStringLiteral("Не удалось создать файл «%1». %2.\n").arg(inReadOnly, reason));
    EXPECT_TRUE(o.out.isEmpty());
    // Nothing, not even a temporary file, is left in the folder.
    EXPECT_TRUE(filesIn(readOnly.path()).isEmpty());
}

// A file that is already there stays as it was when the new one can't be written whole.
TEST(CommandLine, AFullDiskIsReportedAndTheOldFileStays) {
    FullFolder full(QStringLiteral("Конверт.pdf"), "old");
    if (!full.usable())
        GTEST_SKIP() << "no full file system to write to: mounting one needs root";
    const QString inFull = full.path() + QStringLiteral("/Конверт.pdf");
    const Outcome noRoom =
        vornel({QStringLiteral("--pdf"), inFull, QStringLiteral("--template"), QStringLiteral("2")});
    EXPECT_EQ(noRoom.status, 1);
    EXPECT_EQ(noRoom.err,
              QStringLiteral("Не удалось создать файл «%1». No space left on device.\n").arg(inFull));
    // Only the filler and the old file remain: no partly written or temporary file.
    EXPECT_EQ(filesIn(full.path()), (QStringList{QStringLiteral(".filler"), QStringLiteral("Конверт.pdf")}));
    QFile old(inFull);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The old three bytes are intact.
    EXPECT_EQ(old.readAll(), "old");
}

bool isPdf(const QByteArray& bytes) {
    // Trailing whitespace after the end marker is allowed; a PDF cut short lacks the marker and
    // fails.
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

QByteArray contentOf(const QString& file) {
    QFile f(file);
    // An unreadable file gives empty bytes, which isPdf rejects.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What is not a regular file is written in place, never replaced: the device stays a device, the pipe a
// pipe, and what the system says of a failed write is reported.
TEST(CommandLine, APdfOntoADeviceOrPipeIsWrittenInPlace) {
    if (geteuid() != 0)
        GTEST_SKIP() << "device files of the test's own need root";
    QTemporaryDir dir;
    const QString null = dir.filePath(QStringLiteral("null"));
    const QString full = dir.filePath(QStringLiteral("full"));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // The system's own null and full devices, made here so that nothing of the machine's is at stake.
    ASSERT_EQ(::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    // The pipe's reader is there before the writer, and its buffer holds the whole PDF.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    const struct {
        QString target;
        mode_t type;
        int status;
        QString err;
    } cases[] = {
        {null, S_IFCHR, 0, {}},
        {full, S_IFCHR, 1,
         QStringLiteral("Не удалось записать в «%1». No space left on device.\n").arg(full)},
        {fifo, S_IFIFO, 0, {}},
    };
    // Each target keeps its file type after the run, and the full device's failure is reported
    // with the system's reason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const Outcome o = vornel({QStringLiteral("--pdf"), c.target});
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.err, c.err);
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(c.target).constData(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, c.type);
    }
    QByteArray throughPipe(64 * 1024, '\0');
    // One non-blocking read of at most 64 KiB. A failed read returns -1, which leaves an empty
    // buffer that isPdf rejects.
    const ssize_t got = ::read(reader, throughPipe.data(), static_cast<size_t>(throughPipe.size()));
    ::close(reader);
    throughPipe.resize(std::max<ssize_t>(got, 0));
    EXPECT_TRUE(isPdf(throughPipe));
    // Nothing beside them.
    EXPECT_EQ(filesIn(dir.path()).size(), 3);
}

// "-" and /dev/stdout are the pipe the output goes down.
TEST(CommandLine, APdfGoesToStandardOutput) {
    QTemporaryDir dir;
    // Both targets send the PDF down the process's standard output; under the helper's Russian
    // locale the paper is A4.
    for (const char* target : {"-", "/dev/stdout"}) {
        SCOPED_TRACE(target);
        const Outcome o = vornel({QStringLiteral("--pdf"), QString::fromLatin1(target)});
        EXPECT_EQ(o.status, 0);
        EXPECT_TRUE(o.err.isEmpty()) << o.err.toStdString();
        const QString received = dir.filePath(QStringLiteral("received.pdf"));
        QFile file(received);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The raw bytes of standard output, not the decoded text, are saved for measuring.
        file.write(o.rawOut);
        file.close();
        expectEnvelope(received, A4);
    }
}

// A regular file is still replaced whole: through a link the file it names, with its permissions kept.
TEST(CommandLine, AFileThroughALinkIsReplacedAndKeepsItsPermissions) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Конверт.pdf"));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    {
        // Scoped so that the file is written and closed before chmod.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(file, link));
    const Outcome o = vornel({QStringLiteral("--pdf"), link});
    EXPECT_EQ(o.status, 0) << o.err.toStdString();
    // The link is still a link to the same file.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), file);
    EXPECT_TRUE(isPdf(contentOf(file)));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
    // The permission bits 0640 set above survive the replacement.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    // Only the file and the link: no temporary file is left.
    EXPECT_EQ(filesIn(dir.path()).size(), 2);
}

// The names in a folder as the system has them; Qt's can't hold every one.
QList<QByteArray> namesIn(const QByteArray& folder) {
    // A folder that can't be opened gives an empty list.
    QList<QByteArray> names;
    if (DIR* d = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(d))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names << QByteArray(entry->d_name);
        ::closedir(d);
    }
    return names;
}

// A name that is not in the locale's encoding lands under the very bytes given, in any locale.
TEST(CommandLine, AFileNameIsTakenAsTheBytesGiven) {
    // A UTF-8 locale and the C locale must both keep the byte exactly as given.
    for (const char* lang : {"ru_RU.UTF-8", "C"}) {
        SCOPED_TRACE(lang);
        QTemporaryDir dir;
        // LC_ALL is removed so that LANG decides the character encoding.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
        env.remove(QStringLiteral("LC_ALL"));
        // QProcess passes text; the shell makes the byte.
        const Outcome o = runHeadless(QStringLiteral("sh"),
                                      {QStringLiteral("-c"),
                                       QStringLiteral("exec \"$0\" --pdf \"$1/$(printf '\\377').pdf\""),
                                       QStringLiteral(VORNEL_EXECUTABLE), dir.path()},
                                      env);
        EXPECT_EQ(o.status, 0) << o.err.toStdString();
        const QByteArray folder = QFile::encodeName(dir.path());
        // Exactly one name: that byte followed by .pdf.
        EXPECT_EQ(namesIn(folder), QList<QByteArray>{"\xff.pdf"});
        QFile written;
        // Opened by its raw byte name through the system call and handed to QFile, which then
        // closes the descriptor. A failed open gives -1, and the check fails.
        EXPECT_TRUE(written.open(::open((folder + "/\xff.pdf").constData(), O_RDONLY | O_CLOEXEC),
                                 QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) &&
                    isPdf(written.readAll()));
        // Qt's own removal of the folder can't name it either.
        for (const QByteArray& name : namesIn(folder))
            ::unlink((folder + '/' + name).constData());
    }
}

} // namespace
