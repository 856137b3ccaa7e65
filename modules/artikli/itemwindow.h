#pragma once

#include "platform/value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace zpv {
class Dyn;
class TPgTable;
} // namespace zpv

// What only the item windows share, beside the register kit (modules/sifarnik/formkit.h): the
// item-name width, their "Paznja !!!" question, the members they answer scripts by name and the
// marked codes of a list.
namespace zpv::artikli {

// SysApp:ArtLength, the item-name width (30 when not set).
int artLength();

// "Paznja !!!" with "~Ne" and "~Da": true only for "~Da".
bool askYes(QWidget *owner, const QString &text);

// What the item windows answer alike: Create (builds the controls, answers the window), the
// list query and cursor (Qry, Ds), and the catalogue the opener sets (Maska, Naziv).
bool answerCreate(QStringView name, Dyn *self, const std::function<void()> &create, Value &result);
bool listMember(QStringView name, const Value &qry, const std::shared_ptr<TPgTable> &ds, Value &out);
bool catalogueMember(QStringView name, const QString &maska, const QString &naziv, Value &out);
bool setCatalogueMember(QStringView name, QString &maska, QString &naziv, const Value &value);
// The item an editor is opened on, as its opener sets it: Maska, Mode, Sifra.
bool setItemKeyMember(QStringView name, QString &maska, QString &mode, QString &sifra, const Value &value);

// The codes (`column`) of the marked rows (`sel`); the cursor does not move.
QStringList markedCodes(TPgTable &cursor, const QString &column = QStringLiteral("id"));

} // namespace zpv::artikli
