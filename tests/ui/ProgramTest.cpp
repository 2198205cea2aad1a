// The program's two options (ui/Program), run as a user runs them. The
// platform named here does not exist, so the program would abort had it set
// up Qt for a window.
#include <gtest/gtest.h>

#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

struct Answer {
    bool finished;
    int status;
    QString out;
};

Answer run(const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("ninguna"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ZORVIK_PROGRAM), arguments);
    const bool finished = program.waitForFinished(10000);
    if (!finished)
        program.kill();
    return {finished && program.exitStatus() == QProcess::NormalExit, program.exitCode(),
            QString::fromUtf8(program.readAllStandardOutput())};
}

TEST(ProgramTest, HelpAndVersionAnswerAndEndWithoutAWindow)
{
    const Answer help = run({QStringLiteral("--help")});
    ASSERT_TRUE(help.finished);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(u"Uso: zorvik4"_s)) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(u"--version"_s));
    EXPECT_TRUE(help.out.contains(u"versión"_s)) << "the text is UTF-8";

    // Found after arguments the program ignores.
    const Answer version = run({QStringLiteral("fichero.bin"), QStringLiteral("--version")});
    ASSERT_TRUE(version.finished);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, u"zorvik4 " ZORVIK_VERSION "\nLicencia MIT.\n"_s);
}

} // namespace
