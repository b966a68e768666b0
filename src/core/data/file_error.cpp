#include "data/file_error.h"

#include <utility>

namespace rel {

Message FileErrorMessage(const FileError& e) {
    const MessageValue path{e.path};
    auto one = [](const char* text, std::vector<MessageValue> values) {
        return Message{{text, std::move(values)}};
    };
    switch (e.fault) {
        case FileFault::NoPath:
            return one(REL_MESSAGE("relan::Messages", "Не указан файл"), {});
        case FileFault::LinkLoop:
            return one(REL_MESSAGE("relan::Messages",
                                   "Файл «%1» не открыт: символические ссылки на этом пути образуют петлю"),
                       {path});
        case FileFault::PathTooLong:
            return one(
                REL_MESSAGE("relan::Messages",
                            "Путь «%1» слишком длинный (%2 байт): система не открывает файлы по пути длиннее "
                            "4095 байт или с именем папки или файла длиннее 255 байт"),
                {path, {std::to_string(e.size)}});
        case FileFault::NoAccess:
            return one(REL_MESSAGE("relan::Messages",
                                   "Файл «%1» не открыт: нет прав на доступ к папке, в которой он лежит"),
                       {path});
        case FileFault::Missing:
            return one(REL_MESSAGE("relan::Messages", "Файл «%1» не существует"), {path});
        case FileFault::Directory:
            return one(REL_MESSAGE("relan::Messages", "«%1» — это папка, а не файл"), {path});
        case FileFault::NotRegular:
            return one(REL_MESSAGE("relan::Messages", "«%1» — не обычный файл"), {path});
        case FileFault::CannotOpen:
            break;
        case FileFault::TooLarge:
            return one(
                REL_MESSAGE("relan::Messages", "Файл «%1» слишком велик (%2 байт, допускается не более %3)"),
                {path, {std::to_string(e.size)}, {std::to_string(e.limit)}});
        case FileFault::CannotRead:
            return one(REL_MESSAGE("relan::Messages", "Не удалось прочитать файл «%1»"), {path});
    }
    return one(REL_MESSAGE("relan::Messages", "Не удалось открыть файл «%1»"), {path});
}

std::string FileErrorText(const FileError& e) { return RussianText(FileErrorMessage(e)); }

const char* TextFieldName(TextField field) {
    switch (field) {
        case TextField::None:
            break;
        case TextField::MeanWarranty:
            return REL_MESSAGE("relan::Messages", "среднее время гарантии");
        case TextField::SdWarranty:
            return REL_MESSAGE("relan::Messages", "СКО времени гарантии");
        case TextField::Fleet:
            return REL_MESSAGE("relan::Messages", "размер парка");
        case TextField::FailureCount:
            return REL_MESSAGE("relan::Messages", "число отказов");
        case TextField::SixthNumber:
            return REL_MESSAGE("relan::Messages", "шестое число заголовка");
        case TextField::Age:
            return REL_MESSAGE("relan::Messages", "наработка изделия");
        case TextField::WarrantyEnd:
            return REL_MESSAGE("relan::Messages", "время окончания гарантии");
        case TextField::ProductWarrantyEnd:
            return REL_MESSAGE("relan::Messages", "окончание гарантии");
        case TextField::MonthlyUsage:
            return REL_MESSAGE("relan::Messages", "наработка в месяц");
    }
    return "";
}

const char* TextFieldRange(TextField field) {
    switch (field) {
        case TextField::MeanWarranty:
        case TextField::SdWarranty:
        case TextField::Age:
        case TextField::WarrantyEnd:
            return REL_MESSAGE("relan::Messages", "от 0 до 1e9 ч");
        case TextField::Fleet:
            return REL_MESSAGE("relan::Messages", "от 1 до 1e9 изделий");
        case TextField::ProductWarrantyEnd:
            return REL_MESSAGE("relan::Messages", "больше 0, до 1e9 ч");
        case TextField::MonthlyUsage:
            return REL_MESSAGE("relan::Messages", "от 0 до 744 ч");
        case TextField::None:
        case TextField::FailureCount:
        case TextField::SixthNumber:
            break;
    }
    return "";
}

TextError TextRefusal(TextFault fault, const std::string& path, std::size_t line) {
    TextError e;
    e.fault = fault;
    e.path = path;
    e.line = line;
    return e;
}

Message TextErrorMessage(const TextError& e) {
    auto as = [](std::string text) { return MessageValue{std::move(text), false}; };
    auto phrase = [](const char* text) { return MessageValue{text, true}; };
    auto number = [&](std::uintmax_t n) { return as(std::to_string(n)); };
    const MessageValue path = as(e.path), line = number(e.line), value = as(e.value),
                       what = phrase(TextFieldName(e.field));
    auto one = [](const char* text, std::vector<MessageValue> values) {
        return Message{{text, std::move(values)}};
    };
    switch (e.fault) {
        case TextFault::BadUtf8: {
            const MessageValue marked =
                phrase(e.byteOrderMark ? REL_MESSAGE("relan::Messages", "помечен как UTF-8 (метка BOM)")
                                       : REL_MESSAGE("relan::Messages", "записан в UTF-8"));
            if (e.size > 1)
                return one(REL_MESSAGE(
                               "relan::Messages",
                               "Ошибка в строке №%1 файла «%2»: байт %3 (смещение %4 от начала файла) не является "
                               "частью символа UTF-8, а файл %5; всего таких байтов: %6. Исправьте эти байты или "
                               "сохраните весь файл в одной кодировке: UTF-8 или Windows-1251."),
                           {line, path, as(e.code), number(e.offset), marked, number(e.size)});
            return one(
                REL_MESSAGE(
                    "relan::Messages",
                    "Ошибка в строке №%1 файла «%2»: байт %3 (смещение %4 от начала файла) не является частью "
                    "символа UTF-8, а файл %5. Исправьте этот байт или сохраните весь файл в одной кодировке: "
                    "UTF-8 или Windows-1251."),
                {line, path, as(e.code), number(e.offset), marked});
        }
        case TextFault::MixedEncodings:
            return one(
                REL_MESSAGE(
                    "relan::Messages",
                    "Файл «%1» записан в двух кодировках: до строки №%2 — %3, с нее — %4. Сохраните весь файл в "
                    "одной кодировке: UTF-8 или Windows-1251."),
                {path, line, as(EncodingName(e.encoding)), as(EncodingName(e.after))});
        case TextFault::BadUnits:
            return one(
                REL_MESSAGE(
                    "relan::Messages",
                    "Ошибка в строке №%1 файла «%2»: файл в кодировке %3, но байты со смещения %4 от начала файла "
                    "не образуют символа (половина суррогатной пары без второй или код больше U+10FFFF)."),
                {line, path, as(EncodingName(e.encoding)), number(e.offset)});
        case TextFault::TruncatedUnits:
            return one(
                REL_MESSAGE(
                    "relan::Messages",
                    "Файл «%1» в кодировке %2 обрывается посреди символа (строка №%3): длина файла %4 байт не "
                    "кратна %5."),
                {path, as(EncodingName(e.encoding)), line, number(e.size), number(e.limit)});
        case TextFault::ControlChar: {
            Message m = one(
                REL_MESSAGE("relan::Messages",
                            "Ошибка в строке №%1 файла «%2»: «%3» содержит управляющий символ с кодом %4 (%5)."),
                {line, path, value, as(e.code), what});
            if (e.mixedLineEnds)
                m.push_back(
                    {REL_MESSAGE("relan::Messages",
                                 "Строки файла кончаются по-разному (CR в одних, LF в других): сохраните его с "
                                 "одинаковыми концами строк, CR LF или LF."),
                     {}});
            return m;
        }
        case TextFault::NotAnInteger:
            return one(REL_MESSAGE("relan::Messages",
                                   "Ошибка в строке №%1 файла «%2»: «%3» не является целым числом (%4)."),
                       {line, path, value, what});
        case TextFault::NotANumber:
            if (e.field == TextField::None)
                return one(REL_MESSAGE(
                               "relan::Messages",
                               "Ошибка в строке №%1 файла «%2»: «%3» не является числом (десятичный разделитель — "
                               "точка)."),
                           {line, path, value});
            return one(REL_MESSAGE(
                           "relan::Messages",
                           "Ошибка в строке №%1 файла «%2»: «%3» не является числом (%4; десятичный разделитель — "
                           "точка)."),
                       {line, path, value, what});
        case TextFault::NotATime:
            return one(
                REL_MESSAGE(
                    "relan::Messages",
                    "Ошибка в строке №%1 файла «%2»: %3 «%4» не является числом (десятичный разделитель — точка "
                    "или запятая)."),
                {line, path, what, value});
        case TextFault::OutOfRange:
            return one(REL_MESSAGE("relan::Messages",
                                   "Ошибка в строке №%1 файла «%2»: %3 «%4» вне допустимых пределов (%5)."),
                       {line, path, what, value, phrase(TextFieldRange(e.field))});
        case TextFault::NoAge:
            return one(REL_MESSAGE("relan::Messages", "Ошибка в строке №%1 файла «%2»: нет наработки изделия."),
                       {line, path});
        case TextFault::ExtraValue:
            return one(
                REL_MESSAGE("relan::Messages",
                            "Ошибка в строке №%1 файла «%2»: больше трех значений (наработка, окончание гарантии, "
                            "наработка в месяц) — «%3» лишнее."),
                {line, path, value});
        case TextFault::Empty:
            break;
        case TextFault::EndsInHeader:
            return one(REL_MESSAGE("relan::Messages", "Файл «%1» кончается в заголовке: нет числа «%2»."),
                       {path, what});
        case TextFault::TooManyCauses:
            return one(REL_MESSAGE(
                           "relan::Messages",
                           "В файле «%1» названо более %2 причины отказов (строка №%3); допускается не более %2."),
                       {path, number(e.limit), line});
        case TextFault::NoFailureRow:
            return one(REL_MESSAGE(
                           "relan::Messages",
                           "В файле «%1» нет ни одной строки отказа: после заголовка и названий причин нет строки "
                           "длиннее %2 символов."),
                       {path, number(e.limit)});
        case TextFault::TooManyRows:
            return one(REL_MESSAGE("relan::Messages", "В файле «%1» %2 строк отказов; допускается не более %3."),
                       {path, number(e.size), number(e.limit)});
        case TextFault::BlankRows:
            return one(REL_MESSAGE("relan::Messages",
                                   "В файле «%1» нет ни одной строки отказа: строки после названий причин пусты."),
                       {path});
        case TextFault::TooFewTimes:
            if (e.size == 0)
                return one(
                    REL_MESSAGE(
                        "relan::Messages",
                        "В файле «%1» нет ни одного время окончания гарантии; для среднего и СКО нужно не менее "
                        "двух."),
                    {path});
            return one(
                REL_MESSAGE(
                    "relan::Messages",
                    "В файле «%1» только одно время окончания гарантии; для среднего и СКО нужно не менее двух."),
                {path});
        case TextFault::TimesTooLarge:
            return one(
                REL_MESSAGE(
                    "relan::Messages",
                    "Времена окончания гарантии в файле «%1» слишком велики: среднее или СКО не представимо "
                    "числом."),
                {path});
        case TextFault::NoProducts:
            return one(REL_MESSAGE("relan::Messages", "В файле «%1» нет ни одного изделия."), {path});
        case TextFault::FleetMismatch:
            return one(
                REL_MESSAGE(
                    "relan::Messages",
                    "В файле «%1» %2 изделий, а парк файла данных — %3 изделий: число изделий должно совпадать."),
                {path, number(e.size), value});
        case TextFault::FailureAfterOldest:
            return one(
                REL_MESSAGE("relan::Messages",
                            "В файле данных отказ при наработке %1 ч, а наибольшая наработка изделий в файле «%2» "
                            "— %3 ч."),
                {value, path, as(e.bound)});
    }
    return one(REL_MESSAGE("relan::Messages", "Файл «%1» пуст."), {path});
}

std::string TextErrorText(const TextError& e) { return RussianText(TextErrorMessage(e)); }

const char* NotLoadedText(InputFile file) {
    switch (file) {
        case InputFile::Data:
            break;
        case InputFile::Warranty:
            return REL_MESSAGE("relan::Messages", "Файл времен гарантии не загружен.");
        case InputFile::Ages:
            return REL_MESSAGE("relan::Messages", "Файл наработок парка не загружен.");
    }
    return REL_MESSAGE("relan::Messages", "Файл данных не загружен.");
}

Message RefusedTextMessage(const TextError& e, InputFile file) {
    Message m = TextErrorMessage(e);
    m.push_back({NotLoadedText(file), {}});
    return m;
}

Message UnreadFileMessage(const FileError& e, InputFile file) {
    const bool missing = e.fault == FileFault::Missing && file != InputFile::Data;
    Message m = missing ? Message{{kWarrantyMissingText, {}}} : FileErrorMessage(e);
    if (missing && file == InputFile::Warranty) return m;
    m.push_back({NotLoadedText(file), {}, ". "});
    return m;
}

}  // namespace rel
