// The analysis state: everything one analysis keeps between its steps, in four parts by
// lifetime. The window owns one, the command-line tool owns one, tests build their own.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/failure_list.h"
#include "data/records.h"

namespace rel {

// A fleet still in service, from the ages file: per product, its operating time now (h),
// its warranty end (h) when known and its operating hours per month when known (NaN when
// not).
struct FleetAges {
    std::string Title, Path;
    std::vector<double> Age, WarrantyEnd, Usage;
};

// What a load sets: the failure data with its empirical figures, the warranty file's end
// times and the fleet's ages. A run reads it and never changes it; the next load
// replaces it.
struct LoadedData {
    FailureList ArrProblems;             // sorted by time ascending
    std::vector<Vid_otkaza> ArrVidFile;  // causes in file order
    std::vector<Vid_otkaza> ArrVid;      // causes 2.. ordered by count, highest first
    int MaxPrich = 0;                    // highest cause number
    std::string DataTitle;               // first line of the last file read
    bool FileLoaded = false;
    double ParkFile = 0.0;          // fleet size as read
    double Park = 0.0;              // fleet size used by every figure
    int KolOtkAll = 0;              // header count, then failure rows + 1
    int KolOtkNez = 0;              // failures minus rejects
    int iFirstPos = -1;             // first failure with positive time, -1: none
    double A_LN = 0.0, B_LN = 0.0;  // log-log line: slope and intercept
    double Gamma90 = 0.0;           // 10 % of the fleet reached, censoring-corrected
    double Gamma50Cenz = 0.0;       // 50 %, censoring-corrected
    double Gamma50Nabl = 0.0;       // 50 %, observed fleet
    double Otk2000 = 0.0;           // failures per product over 2000 h
    double DelitOtk = 0.0;          // divisor of the accumulated-failure row
    DoubArr ArrGar;                 // warranty end times of the warranty file
    std::string WarrantyPath;       // the warranty file they came from (empty: none)
    // The fleet's ages (null: the data file is the fleet's complete warranty record). Shared
    // between copies: it is never changed once loaded, only replaced.
    std::shared_ptr<const FleetAges> Ages;
    std::string DataPath;  // the data file the failures came from
};

// The settings of one run, taken at its start (the warranty figures as the load or the
// user gave them; a run that fits them leaves its fitted values here).
struct RunSettings {
    double SredGar = 0.0;      // mean warranty end time, h
    double SKOGar = 0.0;       // its standard deviation, h
    double PeriodUchet = 0.0;  // accounting period (stored, unused)
    double TPrirab = 0.0;      // burn-in time, h
    bool FitSred = false;
    bool FitSKO = false;
    // The forecast of a fleet in service: operating hours per month of the products whose
    // line gives none (NaN: not given), and the months ahead.
    double UsageMonth = std::numeric_limits<double>::quiet_NaN();
    int Horizon = 12;
};

// The failure-time histogram of a run and its width steps.
struct HistogramData {
    Hist40 ArrHist;
    int Shag1 = 100;
    int Shag2 = 100;
};

// The fitted models: one record per fitting method, as its last fit left it.
struct FittedModels {
    Mod_Weib ModSpir;    // model 1.1, Pearson criterion, spiral descent
    Mod_Weib ModNewton;  // model 1.2, Pearson criterion, Newton-type steps
    Mod_Weib ModSmirn;   // model 2, Smirnov criterion
    Mod_Weib ModGen;     // genetic optimiser
    Mod_Weib ModML;      // model 3, maximum likelihood over the individual failures
    // The records of methods added to the standard ones, by record name.
    std::map<std::string, Mod_Weib, std::less<>> MoreModels;

    // The model record of that name ("ModSpir", or an added method's), nullptr: none.
    const Mod_Weib* ModelNamed(std::string_view record) const {
        if (record == "ModNewton") return &ModNewton;
        if (record == "ModSpir") return &ModSpir;
        if (record == "ModSmirn") return &ModSmirn;
        if (record == "ModGen") return &ModGen;
        if (record == "ModML") return &ModML;
        const auto it = MoreModels.find(record);
        return it == MoreModels.end() ? nullptr : &it->second;
    }

    // Every model record held.
    template <class F>
    void ForEachModel(F f) {
        for (Mod_Weib* m : {&ModNewton, &ModSpir, &ModSmirn, &ModGen, &ModML}) f(*m);
        for (auto& entry : MoreModels) f(entry.second);
    }
};

// One analysis, its parts by lifetime: the loaded data (set by a load), the settings of
// the run, the run's histogram and the fitted models. A function takes the part it reads;
// the calculation run and the optimiser take the whole, each on its own copy.
struct AnalysisState : LoadedData, RunSettings, HistogramData, FittedModels {};

}  // namespace rel
