#pragma once
// Model 3's refusals of its input: the templates of the message table that
// ml::Prepare answers with (%1, %2: figures as the memo writes them).

#include "text/message.h"

namespace rel {

// A warranty end of the list that is not a number.
inline constexpr const char kMlWarrantyNotANumber[] =
    REL_MESSAGE("relan::Messages", "Модель 3: в списке окончаний гарантии есть значение, не являющееся числом");
// Every listed warranty end at or before 1 h.
inline constexpr const char kMlWarrantyListTooEarly[] = REL_MESSAGE(
    "relan::Messages", "Модель 3: все окончания гарантии в списке не позже 1 ч — отказы не могли быть записаны");
// A mean warranty end that is not a positive number.
inline constexpr const char kMlSredNotPositive[] = REL_MESSAGE(
    "relan::Messages", "Модель 3: среднее окончание гарантии должно быть положительным числом (задано %1)");
// A warranty end deviation that is not a non-negative number.
inline constexpr const char kMlSkoNegative[] = REL_MESSAGE(
    "relan::Messages", "Модель 3: СКО окончания гарантии должно быть неотрицательным числом (задано %1)");
// Every product leaving warranty (deviation 0) at or before 1 h.
inline constexpr const char kMlSredTooEarly[] = REL_MESSAGE(
    "relan::Messages", "Модель 3: при СКО = 0 гарантия кончается при %1 ч — отказы от 1 ч не могли быть записаны");
// A failure time that is not a number.
inline constexpr const char kMlTimeNotANumber[] =
    REL_MESSAGE("relan::Messages", "Модель 3: наработка одного из отказов не является числом");
// An ages file whose product count is not the fleet's.
inline constexpr const char kMlAgesFleetMismatch[] =
    REL_MESSAGE("relan::Messages", "Модель 3: в файле наработок %1 изделий, а парк — %2");
// A failure at an operating time no product was observed at (a fleet in service).
inline constexpr const char kMlNotObserved[] =
    REL_MESSAGE("relan::Messages",
                "Модель 3: отказ при наработке %1 ч, а по файлу наработок и закону окончания гарантии ни одно "
                "изделие не наблюдалось при такой наработке");
// A failure after every product left warranty (deviation 0).
inline constexpr const char kMlAfterSred[] =
    REL_MESSAGE("relan::Messages",
                "Модель 3: при СКО = 0 гарантия кончается у всех изделий при %1 ч, а отказ записан при %2 ч");
// A failure after the last listed warranty end.
inline constexpr const char kMlAfterList[] =
    REL_MESSAGE("relan::Messages",
                "Модель 3: отказ при наработке %1 ч записан позже последнего окончания гарантии в списке (%2 ч)");
// A failure beyond Sred + 8·SKO.
inline constexpr const char kMlBeyondLaw[] =
    REL_MESSAGE("relan::Messages",
                "Модель 3: отказ при наработке %1 ч позже окончания гарантии почти у всех изделий (Sred + 8·СКО = "
                "%2 ч) — закон окончания гарантии не согласуется с данными");
// A fleet size that is not a positive number.
inline constexpr const char kMlFleetNotPositive[] =
    REL_MESSAGE("relan::Messages", "Модель 3: размер парка должен быть положительным числом (задано %1)");
// No failure at or above 1 h.
inline constexpr const char kMlNoFailures[] =
    REL_MESSAGE("relan::Messages", "Модель 3: нет отказов с наработкой от 1 ч — подбирать нечего");
// One failure at or above 1 h only.
inline constexpr const char kMlOneFailure[] = REL_MESSAGE(
    "relan::Messages",
    "Модель 3: только один отказ с наработкой от 1 ч — нужно не менее двух отказов с разной наработкой");
// Every failure at one operating time.
inline constexpr const char kMlOneTime[] =
    REL_MESSAGE("relan::Messages",
                "Модель 3: все отказы при одной наработке (%1 ч) — форма распределения по ним не определяется");

}  // namespace rel
