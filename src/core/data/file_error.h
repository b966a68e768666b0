// Why a file could not be read, as a code that each front end words in its own
// language.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "text/encoding.h"
#include "text/message.h"

namespace rel {

// Why a whole file could not be read into memory.
enum class FileFault {
    NoPath,       // no path given
    LinkLoop,     // the symbolic links on the path form a loop
    PathTooLong,  // longer than the system opens
    NoAccess,     // no right to enter a folder on the path
    Missing,      // nothing at the path
    Directory,    // a folder, not a file
    NotRegular,   // a device, a pipe, a socket
    CannotOpen,
    TooLarge,  // larger than a data file may be
    CannotRead,
};

// A file that could not be read: why, its path and the sizes the reason names. Each
// front end words it in its language (FileErrorText gives the messages' Russian).
struct FileError {
    FileFault fault = FileFault::CannotOpen;
    std::string path;          // as given; PathTooLong: its first characters with an ellipsis
    std::uintmax_t size = 0;   // PathTooLong: the path's length in bytes; TooLarge: the file's
    std::uintmax_t limit = 0;  // TooLarge: the largest file read
};

Message FileErrorMessage(const FileError& e);
std::string FileErrorText(const FileError& e);

// Why an input was refused, for a front end to word, and its Russian text.
struct InputRefusal {
    Message refusal;    // empty when nothing was refused
    std::string error;  // the same in the messages' Russian
    void Refuse(Message why) {
        refusal = std::move(why);
        error = RussianText(refusal);
    }
};
// The short text of a warranty or ages file that is not there.
inline constexpr const char* kWarrantyMissingText = REL_MESSAGE("relan::Messages", "Указанный файл не существует");
// An input file asked for with no path.
inline constexpr const char* kWarrantyNotChosenText =
    REL_MESSAGE("relan::Messages", "Файл времен гарантии не выбран");
inline constexpr const char* kAgesNotChosenText = REL_MESSAGE("relan::Messages", "Файл наработок парка не выбран");
// An ages file asked for before a data file: the products are counted against its fleet.
inline constexpr const char* kAgesBeforeDataText =
    REL_MESSAGE("relan::Messages", "Сначала загрузите файл данных: число изделий сверяется с его парком.");

// Why a file's text was refused: its character set, a line that should hold a
// number, or the shape of a data file.
enum class TextFault {
    // The character set of the whole file.
    BadUtf8,         // a byte that is no part of a UTF-8 character, in a UTF-8 file
    MixedEncodings,  // UTF-8 before `line`, Windows-1251 from it on, or the reverse
    BadUnits,        // UTF-16/32 units from `offset` on form no character
    TruncatedUnits,  // UTF-16/32 whose length (`size`) is no multiple of its unit (`limit`)
    // A line that holds a number.
    ControlChar,   // a control character other than TAB; `value` the line, `code` the character
    NotAnInteger,  // `value` is not a whole number
    NotANumber,    // `value` is not a number (the decimal separator a point; the field named unless None)
    NotATime,      // `value` is not a number (the decimal separator a point or a comma)
    OutOfRange,    // `value` is outside the field's range
    NoAge,         // a line of an ages file holds no product's age
    ExtraValue,    // `value` is one value more than a line may hold
    // The shape of a data file.
    Empty,          // not a single line
    EndsInHeader,   // the file ends before the header's `field`
    TooManyCauses,  // more than `limit` cause names, the next at `line`
    NoFailureRow,   // no line after the header longer than a cause name (`limit` characters)
    TooManyRows,    // `size` failure rows, more than `limit`
    BlankRows,      // the lines after the cause names are all blank
    // A warranty file's times.
    TooFewTimes,    // `size` warranty end times (0 or 1): the mean and deviation need two
    TimesTooLarge,  // their mean or deviation is not a finite number
    // An ages file's products.
    NoProducts,          // not a single product
    FleetMismatch,       // `size` products, while the data file's fleet is `value`
    FailureAfterOldest,  // a failure at `value` h in the data file, the oldest product at `bound` h
};

// The figure a line holds, as the messages name it.
enum class TextField {
    None,
    MeanWarranty,        // the header's mean warranty end time
    SdWarranty,          // the header's standard deviation of it
    Fleet,               // the header's fleet size
    FailureCount,        // the header's declared failure count
    SixthNumber,         // the header's unused sixth number
    Age,                 // a product's age in an ages file
    WarrantyEnd,         // a warranty end time in a warranty file
    ProductWarrantyEnd,  // a product's warranty end in an ages file
    MonthlyUsage,        // a product's hours per month in an ages file
};

// A file's text that could not be read: why, where and what it held. Each front end
// words it in its language (TextErrorText gives the messages' Russian).
struct TextError {
    TextFault fault = TextFault::Empty;
    std::string path;
    std::size_t line = 0;  // from 1; MixedEncodings: the first line in `after`
    std::string value;     // the text as the message quotes it (cut, control characters written out)
    std::string bound;     // FailureAfterOldest: the oldest product's age as written
    TextField field = TextField::None;
    std::uintmax_t size = 0;    // BadUtf8: bad bytes in all; TruncatedUnits: the file's length; TooManyRows: rows
    std::uintmax_t limit = 0;   // the most allowed; TruncatedUnits: the unit's bytes
    std::uintmax_t offset = 0;  // BadUtf8, BadUnits: from the start of the file
    std::string code;           // BadUtf8: the byte ("0xC3"); ControlChar: the character ("0x0D", "U+0085")
    TextEncoding encoding = TextEncoding::Ascii, after = TextEncoding::Ascii;  // MixedEncodings: before, after
    bool byteOrderMark = false;  // BadUtf8: the file is marked as UTF-8
    bool mixedLineEnds = false;  // ControlChar: a lone CR, the lines end in two ways
};

// A refusal of a file's text: why, and the line (from 1) where it applies.
TextError TextRefusal(TextFault fault, const std::string& path, std::size_t line = 0);
// The reason as a message (TextErrorText: in the messages' Russian, ending with its
// full stop).
Message TextErrorMessage(const TextError& e);
std::string TextErrorText(const TextError& e);
// How the messages name a field, and the range it must lie in ("" without one).
const char* TextFieldName(TextField field);
const char* TextFieldRange(TextField field);

// The files an analysis reads.
enum class InputFile { Data, Warranty, Ages };
// "Файл … не загружен." of each.
const char* NotLoadedText(InputFile file);
// A file's text refused, and the file not loaded.
Message RefusedTextMessage(const TextError& e, InputFile file);
// A file that could not be read, and the file not loaded (a warranty or ages file that
// is not there with the short text).
Message UnreadFileMessage(const FileError& e, InputFile file);

}  // namespace rel
