#include "gui/arkon/filefuncs.h"

#include "gui/arkon/textfuncs.h"
#include "platform/dyn.h"
#include "platform/functionregistry.h"

#include <QFile>
#include <QSaveFile>

namespace zpv {

QByteArray fileLoad(const QString &path)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool fileSave(const QString &path, const Value &content, QString *error)
{
    const auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return failed(QStringLiteral("Fajl nije zadat."));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return failed(f.errorString());
    const QByteArray data = content.isBytes() ? content.byteData() : content.text().toUtf8();
    if (f.write(data) != data.size()) {
        const QString why = f.errorString();
        f.cancelWriting();
        return failed(why);
    }
    return f.commit() || failed(f.errorString());
}

bool fileDelete(const QString &path)
{
    return !path.isEmpty() && QFile::remove(path);
}

QStringList fileToArray(QStringView text)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    for (QStringView line : text.split(u"\r\n"))
        lines += line.toString();
    if (text.endsWith(u"\r\n"))
        lines.removeLast();
    return lines;
}

Value iniReadData(QStringView text)
{
    ValueList sections;
    ValueList *current = nullptr;
    for (QStringView raw : text.split(u'\n')) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            sections.push_back(Value::list(line.mid(1, line.size() - 2).trimmed().toString(),
                                           Value::array()));
            current = sections.back().at(1).arrayPtr().get();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!current || eq < 0)
            continue;
        current->push_back(Value::list(line.left(eq).trimmed().toString(),
                                       line.mid(eq + 1).trimmed().toString()));
    }
    return Value::array(std::move(sections));
}

Value iniReadSection(const Value &data, QStringView section)
{
    for (int i = 0; i < data.size(); ++i) {
        const Value s = data.at(i);
        if (sameName(s.at(0).text(), section))
            return s.at(1).isArray() ? Value::array(*s.at(1).arrayPtr()) : Value::array();
    }
    return Value::array();
}

} // namespace zpv

using namespace zpv;

ZPV_FUNCTION(FILELOAD)
{
    result = Value::bytes(fileLoad(args[0].text()));
}

ZPV_FUNCTION(FILESAVE)
{
    result = fileSave(args[0].text(), args[1]);
}

ZPV_FUNCTION(FILEDELETE)
{
    result = fileDelete(args[0].text());
}

ZPV_FUNCTION(FILETOARRAY)
{
    ValueList lines;
    for (const QString &l : fileToArray(oemText(args[0])))
        lines.emplace_back(l);
    result = Value::array(std::move(lines));
}

ZPV_FUNCTION(INIREADDATA)
{
    result = iniReadData(oemText(args[0]));
}

ZPV_FUNCTION(INIREADSECTION)
{
    result = iniReadSection(args[0], args[1].text());
}
