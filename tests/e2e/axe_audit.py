"""The accessibility audit of a page by axe-core, in two steps around a run
of headless chromium (browser_lib.sh's axe_audit):

  axe_audit.py prepare PAGE AXE_JS COPY   the copy to load: PAGE without its
                                          Content-Security-Policy, with the
                                          engine and its run before </body>
  axe_audit.py violations DOM             the run's result in chromium's DOM
                                          of the copy: exit 0 when there is
                                          no violation, else 1 with one line
                                          a violation on standard output
"""
import html
import json
import re
import sys

RESULT_ID = "axe-audit-result"

# The run writes what axe-core found, or why it could not run, into an
# element of its own, which --dump-dom then carries out of the browser.
RUN = """<script>%s</script>
<script>
(function () {
  function put(value) {
    var pre = document.createElement("pre");
    pre.id = "%s";
    pre.textContent = JSON.stringify(value);
    document.body.appendChild(pre);
  }
  axe.run(document, {resultTypes: ["violations"]}).then(function (result) {
    put({violations: result.violations.map(function (v) {
      return {id: v.id, impact: v.impact, help: v.help,
              nodes: v.nodes.map(function (n) { return n.target.join(" "); })};
    })});
  }, function (error) { put({error: String(error)}); });
})();
</script>
"""


def prepare(page, engine, copy):
    text = open(page, encoding="utf-8").read()
    text, policies = re.subn(r'<meta http-equiv="Content-Security-Policy"[^>]*>', "", text)
    if "</body>" not in text:
        sys.exit(f"{page}: no </body>")
    source = open(engine, encoding="utf-8").read().replace("</script", "<\\/script")
    text = text.replace("</body>", RUN % (source, RESULT_ID) + "</body>", 1)
    open(copy, "w", encoding="utf-8").write(text)


def violations(dom):
    text = open(dom, encoding="utf-8").read()
    found = re.search(r'<pre id="%s">(.*?)</pre>' % RESULT_ID, text, re.S)
    if not found:
        print("axe-core gave no result (did the page's scripts run?)")
        return 1
    result = json.loads(html.unescape(found.group(1)))
    if "error" in result:
        print("axe-core failed: " + result["error"])
        return 1
    for v in result["violations"]:
        print(f"{v['id']} ({v['impact']}): {v['help']}: {', '.join(v['nodes'][:5])}")
    return 1 if result["violations"] else 0


if __name__ == "__main__":
    if sys.argv[1:2] == ["prepare"] and len(sys.argv) == 5:
        prepare(*sys.argv[2:])
    elif sys.argv[1:2] == ["violations"] and len(sys.argv) == 3:
        sys.exit(violations(sys.argv[2]))
    else:
        sys.exit(__doc__)
