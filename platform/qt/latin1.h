#pragma once
// The program's texts are bytes of Latin-1, one character each.
#include <string>
#include <string_view>

#include <QString>

namespace curvola {

inline QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// What Latin-1 cannot hold becomes '?'.
inline std::string to_latin1(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace curvola
