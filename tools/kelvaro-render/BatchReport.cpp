/*
 * Turns batch outcomes into a fixed-width summary table and into CSV or JSON reports. A report row
 * has rowOf's string columns followed by one column per entry in figures, in that order. Only
 * rendered outcomes carry numbers; skipped and failed rows, and non-finite values, become blank
 * CSV fields or JSON null. writeReport picks JSON for .json and CSV otherwise.
 */
#include "BatchReport.h"

#include <cmath>

namespace kelvaro::host
{
namespace
{
// Any status not matched, failed included, gives "failed".
const char* statusName (BatchOutcome::Status s)
{
    switch (s)
    {
        case BatchOutcome::Status::rendered: return "rendered";
        case BatchOutcome::Status::skipped: return "skipped";
        case BatchOutcome::Status::failed: break;
    }
    return "failed";
}

// Only rendered outcomes have before and after measurements; skipped and failed rows leave every
// figure empty.
bool measured (const BatchOutcome& o)
{
    return o.status == BatchOutcome::Status::rendered;
}

// The change is printed to one decimal, with "+" only above 0.05. For example -20.0 to -18.7 gives
// "+1.3 dB", and a difference of 0.04 gives "0.0 dB" without a sign. A non-finite side, as for
// silence, gives "-".
juce::String change (double before, double after)
{
    if (! std::isfinite (before) || ! std::isfinite (after))
        return "-";
    const auto d = after - before;
    return (d > 0.05 ? "+" : "") + juce::String (d, 1) + " dB";
}

// One report row: the figures by name, in column order.
juce::StringPairArray rowOf (const BatchOutcome& o)
{
    juce::StringPairArray row;
    row.set ("input", o.job.input.file.getFullPathName());
    row.set ("output", o.job.output.getFullPathName());
    row.set ("status", statusName (o.status));
    row.set ("error", o.result.error);
    return row;
}

// A function pointer, so the captureless lambdas below fit. count marks figures written as whole
// numbers instead of with three decimals.
struct Figure
{
    const char* name;
    double (*value) (const BatchOutcome&);
    bool count = false; // a whole number
};

// seconds is frames over rate, for example 96000 at 48000 Hz gives 2.0; a zero rate gives 0
// instead of dividing by zero. high_band_change_db is after minus before.
const Figure figures[] = {
    { "seconds", [] (const BatchOutcome& o) { return o.result.sampleRate > 0 ? (double) o.result.numFrames / o.result.sampleRate : 0.0; } },
    { "loudness_before_lufs", [] (const BatchOutcome& o) { return o.result.before.loudnessLufs; } },
    { "loudness_after_lufs", [] (const BatchOutcome& o) { return o.result.after.loudnessLufs; } },
    { "loudness_range_before_lu", [] (const BatchOutcome& o) { return o.result.before.loudnessRangeLu; } },
    { "loudness_range_after_lu", [] (const BatchOutcome& o) { return o.result.after.loudnessRangeLu; } },
    { "true_peak_before_dbtp", [] (const BatchOutcome& o) { return o.result.before.truePeakDb; } },
    { "true_peak_after_dbtp", [] (const BatchOutcome& o) { return o.result.after.truePeakDb; } },
    { "high_band_change_db", [] (const BatchOutcome& o) { return o.result.after.highBandDb - o.result.before.highBandDb; } },
    { "clipped_samples", [] (const BatchOutcome& o) { return (double) o.result.clippedSamples; }, true },
};

// Only fields with a comma, quote or line break are quoted, and inner quotes are doubled, so a"b
// becomes "a""b".
juce::String csvField (const juce::String& text)
{
    if (! text.containsAnyOf (",\"\n\r"))
        return text;
    return "\"" + text.replace ("\"", "\"\"") + "\"";
}

// Three decimals, for example -23.04567 becomes "-23.046".
juce::String fullNumber (double v)
{
    return juce::String (v, 3);
}
} // namespace

void printSummary (const std::vector<BatchOutcome>& outcomes, std::ostream& out)
{
    // At least 4 wide, so the "file" heading fits.
    int nameWidth = 4;
    for (const auto& o : outcomes)
        nameWidth = std::max (nameWidth, o.job.input.file.getFileName().length());

    out << juce::String ("file").paddedRight (' ', nameWidth) << "  status    length     loudness (LUFS)  "
        << "range (LU)     true peak (dBTP)  high band  clipped\n";
    int failed = 0, skipped = 0;
    for (const auto& o : outcomes)
    {
        auto line = o.job.input.file.getFileName().paddedRight (' ', nameWidth) + "  "
                    + juce::String (statusName (o.status)).paddedRight (' ', 8) + "  ";
        if (measured (o))
        {
            const auto& b = o.result.before;
            const auto& a = o.result.after;
            // Only rendered outcomes reach here, so each measured column is padded to its fixed
            // width.
            line << (juce::String ((double) o.result.numFrames / o.result.sampleRate, 1) + " s").paddedLeft (' ', 9) << "  "
                 << formatBeforeAfter (b.loudnessLufs, a.loudnessLufs).paddedRight (' ', 15) << "  "
                 << formatBeforeAfter (b.loudnessRangeLu, a.loudnessRangeLu).paddedRight (' ', 13) << "  "
                 << formatBeforeAfter (b.truePeakDb, a.truePeakDb).paddedRight (' ', 16) << "  "
                 << change (b.highBandDb, a.highBandDb).paddedRight (' ', 9) << "  " << juce::String (o.result.clippedSamples);
        }
        else if (o.status == BatchOutcome::Status::failed)
            line << o.result.error, ++failed;
        else
            line << "(" << o.job.output.getFileName() << " already there)", ++skipped;
        // trimEnd drops the padding left at the end of short lines.
        out << line.trimEnd() << "\n";
    }
    const auto total = (int) outcomes.size();
    // The rendered count is derived rather than counted: total minus failed minus skipped.
    out << "\n" << (total - failed - skipped) << " rendered, " << skipped << " skipped, " << failed << " failed\n";
}

bool isReportFile (const juce::File& file)
{
    return file.hasFileExtension ("csv") || file.hasFileExtension ("json");
}

juce::String reportAsCsv (const std::vector<BatchOutcome>& outcomes)
{
    // The header keys come from an empty outcome, and each row's values are read the same way, so
    // headings and fields keep the same order.
    const auto names = rowOf ({});
    juce::StringArray header = names.getAllKeys();
    for (const auto& f : figures)
        header.add (f.name);
    juce::String text = header.joinIntoString (",") + "\n";
    for (const auto& o : outcomes)
    {
        juce::StringArray fields;
        const auto row = rowOf (o);
        for (const auto& value : row.getAllValues())
            fields.add (csvField (value));
        for (const auto& f : figures)
        {
            const double v = f.value (o);
            // A blank field for an unmeasured row or a non-finite value; counts are written as
            // integers, all other figures with three decimals.
            fields.add (! measured (o) || ! std::isfinite (v) ? juce::String()
                        : f.count                           ? juce::String ((juce::int64) v)
                                                            : fullNumber (v));
        }
        text << fields.joinIntoString (",") << "\n";
    }
    return text;
}

juce::String reportAsJson (const std::vector<BatchOutcome>& outcomes)
{
    juce::Array<juce::var> rows;
    for (const auto& o : outcomes)
    {
        // The DynamicObject is reference-counted, and the var made from it when the row is added
        // owns it.
        auto* row = new juce::DynamicObject();
        const auto strings = rowOf (o);
        for (const auto& key : strings.getAllKeys())
            row->setProperty (key, strings[key]);
        for (const auto& f : figures)
        {
            // Numbers are rounded to thousandths, for example -14.23456 becomes -14.235, to match
            // the CSV's three decimals.
            const double v = f.value (o);
            // Silence has no loudness: null rather than a number JSON cannot hold.
            row->setProperty (f.name, ! measured (o) || ! std::isfinite (v) ? juce::var()
                                      : f.count                           ? juce::var ((juce::int64) v)
                                                                          : juce::var (std::round (v * 1000.0) / 1000.0));
        }
        rows.add (juce::var (row));
    }
    // The rows sit under a single "files" key of a top-level object.
    auto* top = new juce::DynamicObject();
    top->setProperty ("files", rows);
    // Six significant digits: milli-LU without binary noise.
    return juce::JSON::toString (juce::var (top), juce::JSON::FormatOptions {}.withMaxDecimalPlaces (6)) + "\n";
}

juce::String writeReport (const juce::File& file, const std::vector<BatchOutcome>& outcomes)
{
    // Only .json selects JSON; any other name gets CSV, and runBatchCommand has already refused
    // names that are not .csv or .json.
    const auto text = file.hasFileExtension ("json") ? reportAsJson (outcomes) : reportAsCsv (outcomes);
    // replaceWithText writes beside the file and moves it over, like the renders.
    if (! file.replaceWithText (text, false, false, "\n"))
        return "cannot write the report " + file.getFullPathName();
    // Empty means the report was written.
    return {};
}
} // namespace kelvaro::host
