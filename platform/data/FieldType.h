#pragma once

namespace quorin::data {

// The type of a field or parameter value.
enum class FieldType {
    Unknown,   // a parameter that takes its value's own type
    String,    // VARCHAR
    FixedChar, // CHAR: blank-padded to its size
    SmallInt,
    Integer,
    LargeInt,
    Float,     // DOUBLE PRECISION and floating results
    Decimal,   // NUMERIC / DECIMAL with a scale: exact
    Date,
    Time,
    DateTime,
    Boolean,
    Memo,      // text blob
    Blob,      // binary blob
    DataSet,   // a nested dataset column
};

// Where a field's value comes from.
enum class FieldKind {
    Data,         // read from the query, written back by the provider
    Calculated,   // computed by the OnCalcFields handler, never stored
    InternalCalc, // kept with the row and editable, never written to the database
    Lookup,       // shown from another dataset by key
};

// How the provider uses a field when it writes changes back.
enum ProviderFlag {
    InUpdate = 0x1, // written by UPDATE and INSERT
    InWhere = 0x2,  // locates the row of an UPDATE or DELETE
    InKey = 0x4,    // part of the key
    Hidden = 0x8,
};

bool isNumeric(FieldType type);
bool isTemporal(FieldType type);
bool isText(FieldType type);

} // namespace quorin::data
