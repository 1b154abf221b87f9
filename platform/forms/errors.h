#pragma once
// Run-time failures of the forms layer, numbered as the forms runtime numbers
// them, so that code can tell them apart where it must.
#include <QString>
#include <stdexcept>

namespace forms {

enum ErrorNumber {
    InvalidProcedureCall = 5,   // e.g. the focus given to a hidden control
    FileNotFound = 53,
    PathNotFound = 76,
    InvalidUseOfNull = 94,
    NoSuchProperty = 438,       // a control without that property (a timer's width)
    InvalidPicture = 481,
};

class FormsError : public std::runtime_error {
public:
    FormsError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

} // namespace forms
