// SPDX-License-Identifier: GPL-3.0-or-later
// The window among the desktop's programs: it carries the program's icon and names its desktop
// entry, and F1 hands the user guide to the desktop's viewer, from any box of the window; a
// guide that is missing is said in a message box instead.

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QTest>
#include <QUrl>

#include "UiTestSupport.h"
#include "ui/DesktopIntegration.h"

using namespace uitest;

// Stands in for the desktop's viewer: records the addresses it is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class DesktopIntegrationTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QDesktopServices::setUrlHandler(u"file"_s, &viewer_, "open"); }
    void cleanup() {
        QDesktopServices::unsetUrlHandler(u"file"_s);
        viewer_.opened.clear();
    }

    void windowCarriesTheProgramIcon() {
        StartedProgram p;
        QCOMPARE(QGuiApplication::desktopFileName(), u"tavrin"_s);
        const QIcon icon = p.form().windowIcon();
        QVERIFY(!icon.isNull());
        // The drawing, not a blank: some pixels at task-bar size are opaque and coloured.
        const QImage image = icon.pixmap(32, 32).toImage();
        QCOMPARE(image.size(), QSize(32, 32));
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        QVERIFY2(opaque > 100 && opaque < 32 * 32, qPrintable(QString::number(opaque)));
    }

    void f1OpensTheGuide_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("window") << u"window"_s;
        QTest::newRow("a box to type in") << u"edit"_s;
        QTest::newRow("a list box") << u"combo"_s;
    }
    void f1OpensTheGuide() {
        QFETCH(QString, focus);
        StartedProgram p;
        p.showActive();
        QWidget* target = &p.form();
        if (focus == u"edit"_s) target = p.form().findChild<QLineEdit*>();
        if (focus == u"combo"_s) target = p.form().findChild<CompletingComboBox*>();
        QVERIFY(target);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_F1);
        QCOMPARE(viewer_.opened.size(), 1);
        const QUrl url = viewer_.opened.constFirst();
        QVERIFY(url.isLocalFile());
        // The build's copy beside the program, which is the installed guide's own text.
        QCOMPARE(url.toLocalFile(), QDir(QCoreApplication::applicationDirPath()).filePath(u"guide.html"_s));
        QFile guide(url.toLocalFile());
        QVERIFY(guide.open(QIODevice::ReadOnly));
        QVERIFY(guide.readAll().contains("<title>Tavrin user guide</title>"));
        QVERIFY(p.answerer.boxes.empty());
    }

    // Without a guide beside the program (and none installed where this build would put it),
    // F1 says where the guide belongs and opens nothing.
    void missingGuideIsSaid() {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(u"guide.html"_s);
        const QString aside = beside + u".aside"_s;
        QVERIFY(QFile::rename(beside, aside));
        struct PutBack {
            QString from, to;
            ~PutBack() { QFile::rename(from, to); }
        } putBack{aside, beside};
        if (!tavrin::ui::userGuideFile().isEmpty()) QSKIP("a guide is installed on this machine");

        StartedProgram p;
        p.showActive();
        QTest::keyClick(&p.form(), Qt::Key_F1);
        QTRY_COMPARE(p.answerer.boxes.size(), std::size_t{1});
        QVERIFY(viewer_.opened.isEmpty());
        QVERIFY2(p.answerer.boxes.front().text.startsWith(u"The user guide is not installed ("_s),
                 qPrintable(p.answerer.boxes.front().text));
        QVERIFY(p.answerer.boxes.front().text.contains(u"/doc/tavrin/guide.html"_s));
    }

private:
    UrlRecorder viewer_;
};

QTEST_MAIN(DesktopIntegrationTest)
#include "test_desktop_integration.moc"
