#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

// Saves, through Designer's own form editor and the built plugin, a form of labels dropped from
// the widget box and changed as a user changes them in the property editor, under the locale of
// its environment: the build saves one under each of several locales, and
// test_designer_locale_forms reads them all under others. Arguments: the form file to write and
// the form's class name.
namespace {

// A user's changes to one dropped label: the properties that the property editor sets, in order.
struct Changes {
    const char* name;
    QList<std::pair<const char*, QVariant>> properties;
};

const QList<Changes> kLabels = {
    {"nlDropped", {{"Value", 4.68}}},
    {"nlTyped", {{"Mask", QStringLiteral("0.000")}, {"Value", 2.5}}},
    {"nlGrouped", {{"Mask", QStringLiteral("#,##0.00")}, {"Value", 1234.5678}}},
    {"nlRebuilt", {{"Decimals", 3}, {"Value", 2.5}}},
    {"nlExponent", {{"Mask", QStringLiteral("0.00e+00")}, {"Value", 1234.5}}},
};

QString DroppedLabel(QPluginLoader& loader, const QString& name) {
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
    for (QDesignerCustomWidgetInterface* control : collection->customWidgets()) {
        if (control->name() != QStringLiteral("numtools::TNumLabel"))
            continue;
        QString xml = control->domXml();
        const qsizetype start = xml.indexOf(QStringLiteral("<widget"));
        const qsizetype end = xml.lastIndexOf(QStringLiteral("</widget>")) + 9;
        return xml.mid(start, end - start)
            .replace(QStringLiteral("name=\"numLabel\""), QStringLiteral("name=\"%1\"").arg(name));
    }
    return {};
}

int Fail(const QString& message) {
    std::fprintf(stderr, "save_designer_form: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return Fail(QStringLiteral("usage: save_designer_form FILE CLASS"));

    QPluginLoader loader(QStringLiteral(NUMTOOLS_DESIGNER_PLUGIN));
    if (!loader.load())
        return Fail(loader.errorString());
    // Designer finds its plugins in the folder "designer" of each library path.
    QTemporaryDir plugins;
    if (!QDir(plugins.path()).mkdir(QStringLiteral("designer")) ||
        !QFile::copy(loader.fileName(),
                     plugins.filePath(QStringLiteral("designer/libnumtools_designer.so"))))
        return Fail(QStringLiteral("cannot stage the plugin"));
    QCoreApplication::addLibraryPath(plugins.path());

    QWidget host;
    QDesignerFormEditorInterface* core = QDesignerComponents::createFormEditor(&application);
    QDesignerComponents::initializeResources();
    QDesignerComponents::initializePlugins(core);
    core->setPropertyEditor(QDesignerComponents::createPropertyEditor(core, &host));
    core->setIntegration(new QDesignerIntegration(core, &application));

    QString widgets;
    for (const Changes& label : kLabels)
        widgets += DroppedLabel(loader, QString::fromLatin1(label.name));
    const QString& className = arguments[2];
    QDesignerFormWindowInterface* form = core->formWindowManager()->createFormWindow(&host);
    form->setContents(QStringLiteral("<ui version=\"4.0\"><class>%1</class>"
                                     "<widget class=\"QWidget\" name=\"%1\">%2</widget></ui>")
                          .arg(className, widgets));
    core->formWindowManager()->setActiveFormWindow(form);

    for (const Changes& label : kLabels) {
        auto* widget = form->mainContainer()->findChild<QWidget*>(QString::fromLatin1(label.name));
        if (!widget)
            return Fail(QStringLiteral("no label %1").arg(QString::fromLatin1(label.name)));
        for (const auto& [name, value] : label.properties)
            form->cursor()->setWidgetProperty(widget, QString::fromLatin1(name), value);
    }

    QFile file(arguments[1]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(file.errorString());
    QTextStream(&file) << form->contents();
    return file.error() == QFileDevice::NoError ? 0 : Fail(file.errorString());
}
