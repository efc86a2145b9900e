// Stands in for a test program whose sources are not written yet.
