// The summary of a batch: a row a fleet with its figures (and a row a cause of model 3
// when asked for), and the same rows as CSV, JSON, a workbook and a table for a reader.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/run.h"
#include "cli/batch_inputs.h"
#include "cli/common.h"
#include "export/workbook.h"
#include "fit/methods.h"

namespace relcli {

// What the columns hold: the models asked for (their records in run order), model 3
// among them, and its figures per cause.
struct BatchLayout {
    std::vector<const rel::FitMethod*> models;
    bool ml = false;
    bool byCause = false;
};
BatchLayout LayoutOf(const rel::FitPlan& plan, const rel::MethodTable& methods = rel::MethodTable::Standard());

// A column: its name in CSV and JSON, and its heading in the workbook.
struct BatchColumn {
    std::string id, caption;
};
std::vector<BatchColumn> FleetColumns(const BatchLayout& layout);
std::vector<BatchColumn> CauseColumns();

// One fleet's row. `done` is false for a fleet the batch did not reach (interrupted).
struct BatchRow {
    bool done = false;
    bool ok = false;
    std::vector<SheetCell> cells;                // FleetColumns
    std::vector<std::vector<SheetCell>> causes;  // CauseColumns, a row per cause
    std::vector<std::string> warnings;           // the loader's, as `fit` prints them (filled by the caller)
};

// The row of a fleet whose files were refused (`loaded` null) or whose analysis
// stopped: `reason` is the message `relan-cli fit` prints for it. `title`: the data
// file's title (its first line).
BatchRow FailedRow(const BatchLayout& layout, const FleetFiles& files, const rel::AnalysisState* loaded,
                   const std::string& title, const std::string& reason);
// The row of an analysed fleet.
BatchRow FleetRow(const BatchLayout& layout, const FleetFiles& files, const std::string& title,
                  const rel::AnalysisResult& a);

// One numeric table: a header, a row a fleet (the point as decimal separator, numbers
// that read back exactly, empty cells for figures not defined). With the figures per
// cause a first column `row` says "fleet" or "cause", and each fleet's cause rows follow it.
std::string BatchCsv(const BatchLayout& layout, const std::vector<BatchRow>& rows);
// An array of objects, one a fleet, keyed by the CSV's column names (null: no figure),
// with "causes": an array of objects a cause when asked for.
nlohmann::ordered_json BatchJson(const BatchLayout& layout, const std::vector<BatchRow>& rows);
// Sheets "Сводка" and, with the figures per cause, "Причины".
std::vector<TableSheet> BatchSheets(const BatchLayout& layout, const std::vector<BatchRow>& rows);
// A table for a reader: a line a fleet with its main figures, then the fleets that failed
// with their reasons.
void PrintBatchTable(std::FILE* out, const BatchLayout& layout, const std::vector<BatchRow>& rows);

}  // namespace relcli
