#pragma once

#include <QByteArray>
#include <QStringList>

namespace sped_test {

// Checks a fiscal file as the validator reads it: line form and ends, the registers
// and the number of fields of each, their order and nesting, and every counter
// (the block closings, the 9900 list, 9990 and 9999) against the lines present;
// participants, units and items declared once each and declared wherever a line names
// them; code fields of their length and numbers with no more decimals than allowed,
// never negative. Across records: a regular invoice's C100 ICMS base and value are
// the sums of its C190 lines and each CST/CFOP/rate of its C170 lines has a C190
// line whose operation value, base and ICMS are the sums of those C170 lines; H005 is
// the sum of the H010 values.
// Returns one text per problem; empty when the file is sound.
QStringList structuralProblems(const QByteArray &file);

// The file's lines without their CR LF (bytes read as Latin-1).
QStringList linesOf(const QByteArray &file);

} // namespace sped_test
