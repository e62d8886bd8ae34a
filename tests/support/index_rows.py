"""The tie between a test table and the entries of an index setting's list: one row per entry, in the list's order."""


def assert_one_row_per_entry(case, keys, entries, table):
    """Fails `case` unless `keys`, the entry each row of `table` is for, are `entries` in order."""
    keys, entries = list(keys), list(entries)
    note = ""
    missing = [entry for entry in entries if entry not in keys]
    if missing:
        note += "; no row for " + ", ".join(missing)
    unknown = [key for key in keys if key not in entries]
    if unknown:
        note += "; rows for %s, which the list does not hold" % ", ".join(unknown)
    case.assertEqual(keys, entries, "%s needs one row per entry of the list, in its order%s" % (table, note))
