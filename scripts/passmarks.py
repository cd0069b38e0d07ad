"""Marks of what passed a check, kept in a folder, so that a later run checks again only what
changed.

A mark is named by the hash of what decided the check: the tool, its flags and the
preprocessed text that it checked, so a mark never names text that was not checked. Beside
it, a list per source (named by the tool, its flags and the source) gives the files that
text was made of with the hash of each one's contents: while none of them changed, the
source passes without being preprocessed again. A file changed since the check started may
have changed after it was read, so then no list is kept and the next run preprocesses
again. Paths below the source root count relative to it, so that clones in other folders
share what passed."""
import hashlib, json, os, re, tempfile, time

# The files a preprocessed text came from, as its line markers name them ("<built-in>" and
# the like are no files).
_LINE_MARKER = re.compile(rb'^# \d+ "([^"<][^"]*)"', re.M)
# A file modified this close to the start of a check may have changed after it was read.
_SETTLED_NS = 2_000_000_000


class PassMarks:
    def __init__(self, folder, root):
        self.folder = folder
        self.lists = os.path.join(folder, "sources")
        os.makedirs(self.lists, exist_ok=True)
        self.root = root.rstrip("/")
        self.digests = {}

    @staticmethod
    def now():
        """The time to give remember() as the start of a check: take it before preprocessing."""
        return time.time_ns()

    def relative(self, text):
        """`text` (str or bytes) with the source root written as "@"."""
        if isinstance(text, bytes):
            return text.replace(self.root.encode(), b"@")
        return text.replace(self.root, "@")

    def key(self, identity, text):
        """The mark of `text` checked by the tool and flags that `identity` (bytes) names."""
        digest = hashlib.sha256(self.relative(identity))
        digest.update(self.relative(text))
        return digest.hexdigest()

    def passed(self, key):
        """Whether the text of `key` passed; a mark in use is kept from growing old."""
        mark = os.path.join(self.folder, key)
        if not os.path.exists(mark):
            return False
        os.utime(mark)
        return True

    def passed_unchanged(self, source_identity):
        """Whether the source that `source_identity` (bytes) names passed as its files are
        now, without preprocessing it."""
        listing = self._list_path(source_identity)
        try:
            with open(listing) as file:
                recorded = json.load(file)
        except (OSError, ValueError):
            return False
        for stored, digest in recorded["files"]:
            if self._digest(self._resolved(stored))[1] != digest:
                return False
        if not self.passed(recorded["mark"]):
            return False
        os.utime(listing)
        return True

    def remember(self, source_identity, key, text, directory, started_ns):
        """Marks `key` as passed, and lists the files of `text` (preprocessed in
        `directory`) for the source, unless one changed after `started_ns`."""
        open(os.path.join(self.folder, key), "w").close()
        files = []
        for name in sorted(set(_LINE_MARKER.findall(text))):
            path = os.path.normpath(os.path.join(directory, name.decode(errors="surrogateescape")))
            read, digest = self._digest(path)
            try:
                now = os.stat(path)
            except OSError:
                return
            if (read is None or now.st_mtime_ns != read.st_mtime_ns
                    or now.st_mtime_ns >= started_ns - _SETTLED_NS):
                return
            files.append([self._stored(path), digest])
        handle, temporary = tempfile.mkstemp(dir=self.lists)
        with os.fdopen(handle, "w") as file:
            json.dump({"mark": key, "files": files}, file)
        os.replace(temporary, self._list_path(source_identity))

    def _list_path(self, source_identity):
        return os.path.join(self.lists, hashlib.sha256(self.relative(source_identity)).hexdigest())

    def _stored(self, path):
        """`path` as a list keeps it: below the source root, from "@"."""
        return "@" + path[len(self.root):] if path.startswith(self.root + "/") else path

    def _resolved(self, stored):
        """The path that a list's entry names in this clone."""
        return self.root + stored[1:] if stored.startswith("@/") else stored

    def _digest(self, path):
        """The state of a file as it was read, and the hash of its contents, read once per run
        and state of the file; (None, None) for a file that is gone."""
        try:
            state = os.stat(path)
        except OSError:
            return None, None
        known = (path, state.st_mtime_ns, state.st_size, state.st_ino)
        if known not in self.digests:
            try:
                with open(path, "rb") as file:
                    self.digests[known] = hashlib.sha256(file.read()).hexdigest()
            except OSError:
                return None, None
        return state, self.digests[known]
