#pragma once

// A GoogleTest fixture with a temporary folder of real files.
#include "tests/sheet/RealFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace orvante::testing {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Others may pass through, so only a file's own mode decides.
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString Existing(const QString& name, const QByteArray& content = "%!PS\n") const {
        EXPECT_TRUE(WriteFile(Path(name), content)) << Path(name).toStdString();
        return Path(name);
    }
    QString Fifo(const QString& name) const {
        EXPECT_EQ(::mkfifo(QFile::encodeName(Path(name)).constData(), 0644), 0);
        return Path(name);
    }

    QTemporaryDir m_dir;
};

} // namespace orvante::testing
