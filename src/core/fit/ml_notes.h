// Model 3's notes on what the data leave open or undefined, as templates with their
// values (text/message.h). A front end words them as the results block words them: from
// the results' vocabulary (ResultsWords::noteTemplates), the figures put in as written.
#pragma once

namespace rel {

// A point at a bound of the search range: A's range (%1 … %2), B's lower bound (%1 h).
inline constexpr const char kMlNoteShapeBound[] = "Модель 3: A на границе допустимого диапазона (%1 … %2)";
inline constexpr const char kMlNoteScaleBound[] = "Модель 3: B на нижней границе допустимого диапазона (%1 ч)";
// K·F(t) stays below the share (%1: "0.1", "0.5") a gamma life needs.
inline constexpr const char kMlNoteNoGamma90[] =
    "Модель 3: K·F(t) не достигает %1 — гамма-ресурс 90% не определен";
inline constexpr const char kMlNoteNoGamma50[] =
    "Модель 3: K·F(t) не достигает %1 — гамма-ресурс 50% не определен";
// The goodness of fit not assessed: the fleet (%1) outside the simulated sizes (1 … %2),
// or no replicate fitted; the bootstrap stopped after %1 replicates of %2.
inline constexpr const char kMlNoteBootstrapFleet[] =
    "Модель 3: согласие не оценено — бутстреп моделирует парки от 1 изделия, а парк %1 вне пределов 1 … %2";
inline constexpr const char kMlNoteNoReplicate[] =
    "Модель 3: согласие не оценено — ни один смоделированный парк не дал подбора";
inline constexpr const char kMlNoteBootstrapStopped[] =
    "Модель 3: бутстреп остановлен командой «Стоп» после %1 повторов из %2";
// The inputs: failures below 1 h (%1 of them), a list of warranty ends shorter than the
// fleet (%1 values, fleet %2) or given with the warranty figures asked to be fitted, a
// deviation of 0 (the deviation's fit started from %1 h; the mean held).
inline constexpr const char kMlNoteRejects[] = "Модель 3: отказы ниже 1 ч (брак) не учитываются: %1";
inline constexpr const char kMlNoteListShares[] =
    "Модель 3: в списке окончаний гарантии %1 значений при парке %2 — используются доли списка";
inline constexpr const char kMlNoteListHeld[] =
    "Модель 3: задан список окончаний гарантии — Sred и СКО не подбираются";
inline constexpr const char kMlNoteSdFromZero[] = "Модель 3: СКО = 0, подбор СКО начат с %1 ч";
inline constexpr const char kMlNoteSdZeroMeanHeld[] =
    "Модель 3: при СКО = 0 гарантия кончается у всех изделий при Sred — Sred не подбирается";
// An end of the interval of a figure (%1) left open although the range goes on, and why
// (%2, a phrase below).
inline constexpr const char kMlNoteLowerOpen[] = "Модель 3: нижняя граница интервала %1 оставлена открытой — %2";
inline constexpr const char kMlNoteUpperOpen[] = "Модель 3: верхняя граница интервала %1 оставлена открытой — %2";
inline constexpr const char kMlOpenNotSettled[] = "отклонение не сходится к порогу 95%";
inline constexpr const char kMlOpenNotConverged[] = "поиск не сошелся";
inline constexpr const char kMlGamma90Name[] = "Гамма 90%";
inline constexpr const char kMlGamma50Name[] = "Гамма 50%";
// A fleet in service: the warranty figures held; products without hours per month
// (%1 of them, the others' mean %2 h taken); no monthly forecast.
inline constexpr const char kMlNoteServiceHeld[] =
    "Модель 3: парк в эксплуатации — Sred и СКО окончания гарантии не подбираются, берутся заданные";
inline constexpr const char kMlNoteUsageMean[] =
    "Модель 3: наработка в месяц не задана для %1 изделий — взята средняя по остальным, %2 ч";
inline constexpr const char kMlNoteNoMonthly[] =
    "Модель 3: помесячный прогноз не построен — не задана наработка в месяц (ни в файле наработок, ни для парка)";
// The time laws compared: a law (%1) clearly better than the chosen one (%2) by AIC (%3);
// the law asked for (%1) gave no fit, the forecast is by another (%2); the forecast's law (%1).
inline constexpr const char kMlNoteLawBetter[] =
    "Модель 3: %1 описывает данные заметно лучше, чем %2 (AIC меньше на %3)";
inline constexpr const char kMlNoteLawNotFitted[] = "Модель 3: %1 не подобран — прогноз %2";
inline constexpr const char kMlNoteForecastLaw[] = "Модель 3: прогноз %1";
// The laws' names as the notes put them.
inline constexpr const char kMlWeibullLawName[] = "закон Вейбулла";
inline constexpr const char kMlLognormalLawName[] = "логнормальный закон";
inline constexpr const char kMlExponentialLawName[] = "экспоненциальный закон";
inline constexpr const char kMlByWeibullLaw[] = "по закону Вейбулла";
inline constexpr const char kMlByLognormalLaw[] = "по логнормальному закону";
inline constexpr const char kMlByExponentialLaw[] = "по экспоненциальному закону";

}  // namespace rel
