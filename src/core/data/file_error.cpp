#include "data/file_error.h"

namespace rel {

namespace {

std::string Quoted(std::string_view s) { return "«" + std::string(s) + "»"; }

}  // namespace

std::string FileErrorText(const FileError& e) {
    const std::string path = Quoted(e.path);
    switch (e.fault) {
        case FileFault::NoPath:
            return "Не указан файл";
        case FileFault::LinkLoop:
            return "Файл " + path + " не открыт: символические ссылки на этом пути образуют петлю";
        case FileFault::PathTooLong:
            return "Путь " + path + " слишком длинный (" + std::to_string(e.size) +
                   " байт): система не открывает файлы по пути длиннее 4095 байт "
                   "или с именем папки или файла длиннее 255 байт";
        case FileFault::NoAccess:
            return "Файл " + path + " не открыт: нет прав на доступ к папке, в которой он лежит";
        case FileFault::Missing:
            return "Файл " + path + " не существует";
        case FileFault::Directory:
            return path + " — это папка, а не файл";
        case FileFault::NotRegular:
            return path + " — не обычный файл";
        case FileFault::CannotOpen:
            return "Не удалось открыть файл " + path;
        case FileFault::TooLarge:
            return "Файл " + path + " слишком велик (" + std::to_string(e.size) + " байт, допускается не более " +
                   std::to_string(e.limit) + ")";
        case FileFault::CannotRead:
            return "Не удалось прочитать файл " + path;
    }
    return "Не удалось открыть файл " + path;
}

const char* TextFieldName(TextField field) {
    switch (field) {
        case TextField::None:
            break;
        case TextField::MeanWarranty:
            return "среднее время гарантии";
        case TextField::SdWarranty:
            return "СКО времени гарантии";
        case TextField::Fleet:
            return "размер парка";
        case TextField::FailureCount:
            return "число отказов";
        case TextField::SixthNumber:
            return "шестое число заголовка";
        case TextField::Age:
            return "наработка изделия";
        case TextField::WarrantyEnd:
            return "время окончания гарантии";
        case TextField::ProductWarrantyEnd:
            return "окончание гарантии";
        case TextField::MonthlyUsage:
            return "наработка в месяц";
    }
    return "";
}

const char* TextFieldRange(TextField field) {
    switch (field) {
        case TextField::MeanWarranty:
        case TextField::SdWarranty:
        case TextField::Age:
        case TextField::WarrantyEnd:
            return "от 0 до 1e9 ч";
        case TextField::Fleet:
            return "от 1 до 1e9 изделий";
        case TextField::ProductWarrantyEnd:
            return "больше 0, до 1e9 ч";
        case TextField::MonthlyUsage:
            return "от 0 до 744 ч";
        case TextField::None:
        case TextField::FailureCount:
        case TextField::SixthNumber:
            break;
    }
    return "";
}

std::string TextErrorText(const TextError& e) {
    const std::string path = Quoted(e.path);
    const std::string line = std::to_string(e.line);
    const std::string at = "Ошибка в строке №" + line + " файла " + path + ": ";
    const std::string what = TextFieldName(e.field);
    switch (e.fault) {
        case TextFault::BadUtf8:
            return at + "байт " + e.code + " (смещение " + std::to_string(e.offset) +
                   " от начала файла) не является частью символа UTF-8, а файл " +
                   (e.byteOrderMark ? "помечен как UTF-8 (метка BOM)" : "записан в UTF-8") +
                   (e.size > 1 ? "; всего таких байтов: " + std::to_string(e.size) + ". Исправьте эти байты"
                               : std::string(". Исправьте этот байт")) +
                   " или сохраните весь файл в одной кодировке: UTF-8 или Windows-1251.";
        case TextFault::MixedEncodings:
            return "Файл " + path + " записан в двух кодировках: до строки №" + line + " — " +
                   EncodingName(e.encoding) + ", с нее — " + EncodingName(e.after) +
                   ". Сохраните весь файл в одной кодировке: UTF-8 или Windows-1251.";
        case TextFault::BadUnits:
            return at + "файл в кодировке " + EncodingName(e.encoding) + ", но байты со смещения " +
                   std::to_string(e.offset) +
                   " от начала файла не образуют символа (половина суррогатной пары без второй или код больше "
                   "U+10FFFF).";
        case TextFault::TruncatedUnits:
            return "Файл " + path + " в кодировке " + EncodingName(e.encoding) +
                   " обрывается посреди символа (строка №" + line + "): длина файла " + std::to_string(e.size) +
                   " байт не кратна " + std::to_string(e.limit) + ".";
        case TextFault::ControlChar:
            return at + Quoted(e.value) + " содержит управляющий символ с кодом " + e.code + " (" + what + ")." +
                   (e.mixedLineEnds ? " Строки файла кончаются по-разному (CR в одних, LF в других): сохраните "
                                      "его с одинаковыми концами строк, CR LF или LF."
                                    : "");
        case TextFault::NotAnInteger:
            return at + Quoted(e.value) + " не является целым числом (" + what + ").";
        case TextFault::NotANumber:
            return at + Quoted(e.value) + " не является числом (" + (what.empty() ? "" : what + "; ") +
                   "десятичный разделитель — точка).";
        case TextFault::NotATime:
            return at + what + " " + Quoted(e.value) +
                   " не является числом (десятичный разделитель — точка или запятая).";
        case TextFault::OutOfRange:
            return at + what + " " + Quoted(e.value) + " вне допустимых пределов (" + TextFieldRange(e.field) +
                   ").";
        case TextFault::NoAge:
            return at + "нет наработки изделия.";
        case TextFault::ExtraValue:
            return at + "больше трех значений (наработка, окончание гарантии, наработка в месяц) — " +
                   Quoted(e.value) + " лишнее.";
        case TextFault::Empty:
            break;
        case TextFault::EndsInHeader:
            return "Файл " + path + " кончается в заголовке: нет числа «" + what + "».";
        case TextFault::TooManyCauses:
            return "В файле " + path + " названо более " + std::to_string(e.limit) + " причины отказов (строка №" +
                   line + "); допускается не более " + std::to_string(e.limit) + ".";
        case TextFault::NoFailureRow:
            return "В файле " + path +
                   " нет ни одной строки отказа: после заголовка и названий причин нет строки длиннее " +
                   std::to_string(e.limit) + " символов.";
        case TextFault::TooManyRows:
            return "В файле " + path + " " + std::to_string(e.size) + " строк отказов; допускается не более " +
                   std::to_string(e.limit) + ".";
        case TextFault::BlankRows:
            return "В файле " + path + " нет ни одной строки отказа: строки после названий причин пусты.";
        case TextFault::TooFewTimes:
            return "В файле " + path + (e.size == 0 ? " нет ни одного" : " только одно") +
                   " время окончания гарантии; для среднего и СКО нужно не менее двух.";
        case TextFault::TimesTooLarge:
            return "Времена окончания гарантии в файле " + path +
                   " слишком велики: среднее или СКО не представимо числом.";
        case TextFault::NoProducts:
            return "В файле " + path + " нет ни одного изделия.";
        case TextFault::FleetMismatch:
            return "В файле " + path + " " + std::to_string(e.size) + " изделий, а парк файла данных — " +
                   e.value + " изделий: число изделий должно совпадать.";
        case TextFault::FailureAfterOldest:
            return "В файле данных отказ при наработке " + e.value +
                   " ч, а наибольшая наработка изделий в файле " + path + " — " + e.bound + " ч.";
    }
    return "Файл " + path + " пуст.";
}

}  // namespace rel
