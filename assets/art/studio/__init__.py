"""The drawing helpers that art sources call, and the steps that turn sources into atlas pages."""
