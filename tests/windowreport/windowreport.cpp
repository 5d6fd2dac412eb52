// A Qt plugin for the tests that start the program itself in a process of
// its own. The program loads it when QT_QPA_GENERIC_PLUGINS names
// "windowreport" and QT_PLUGIN_PATH leads to it; it then prints a line on
// standard output for every window the program shows:
//   shown<TAB>object name<TAB>title[<TAB>text of a message box]
#include <QApplication>
#include <QGenericPlugin>
#include <QMessageBox>
#include <cstdio>

namespace {

QString oneLine(QString text) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

class WindowReport : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        const auto* window = qobject_cast<QWidget*>(watched);
        if (window && window->isWindow()) report(window);
        return false;
    }

  private:
    static void report(const QWidget* window) {
        QStringList fields{QStringLiteral("shown"), window->objectName(), window->windowTitle()};
        if (const auto* box = qobject_cast<const QMessageBox*>(window)) fields << box->text();
        for (QString& field : fields) field = oneLine(field);
        std::fputs(fields.join(QLatin1Char('\t')).append(QLatin1Char('\n')).toUtf8().constData(),
                   stdout);
        std::fflush(stdout);
    }
};

}  // namespace

class WindowReportPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "windowreport.json")
  public:
    QObject* create(const QString&, const QString&) override {
        auto* report = new WindowReport;
        QCoreApplication::instance()->installEventFilter(report);
        return report;
    }
};

#include "windowreport.moc"
