"""Keeps results by the hash of what made them. Several builds may share one folder."""
import hashlib
import uuid


def digest(*parts):
    return hashlib.sha256(repr(parts).encode()).hexdigest()[:32]


class Cache:
    def __init__(self, folder):
        self.folder = folder
        folder.mkdir(parents=True, exist_ok=True)

    def fetch(self, key, make):
        """The path of the PNG kept under `key`; `make` supplies its bytes if it is missing."""
        path = self.folder / f"{key}.png"
        if not path.exists():
            draft = self.folder / f"{uuid.uuid4()}.draft"
            draft.write_bytes(make())
            draft.replace(path)
        return path
