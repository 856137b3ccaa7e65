#pragma once

#include <memory>

namespace zpv {
class TPostGre;
}

namespace reportcheck {

// Puts a stamp picture for firm 001 and a signature for user 01 into arhiva as large objects
// (the table is made here when the users' module has not made it yet). Takes a superuser
// connection: the objects are written as the owner, whose they are in the program too.
bool addStampAndSignature(const std::shared_ptr<zpv::TPostGre> &db);

} // namespace reportcheck
