object InstallStatusForm: TInstallStatusForm
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsNone
  ClientHeight = 58
  ClientWidth = 428
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Arial'
  Font.Style = []
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  Scaled = False
  object pnlBack: TPanel
    Left = 0
    Top = 0
    Width = 428
    Height = 58
    Align = alClient
    BevelOuter = bvRaised
    object Image1: TImage
      Left = 1
      Top = 1
      Width = 49
      Height = 56
      Align = alLeft
      Center = True
      Picture.Data = {
        0954506E67496D61676589504E470D0A1A0A0000000D49484452000000200000
        00200806000000737A7AF4000000814944415478DA636018052402B9A813FFF1
        619A5B6C5471072FA6BA4388B598260E21C7626C0E1930CBC976043196A303AA
        3982589F93EA00A21D31A00E2025DEC9710041475033E191EC007A588ED711A4
        3A80DC281875C0A803461D40B5B260C04B429A3860B4361C140D9241D1241B14
        8DD241D12C1F141D9341D3351BB60000F23B595B1740B7600000000049454E44
        AE426082}
    end
    object pnlMessage: TPanel
      Left = 50
      Top = 1
      Width = 377
      Height = 56
      Align = alClient
      BevelOuter = bvNone
      BorderWidth = 5
      object lblMessage: TLabel
        Left = 5
        Top = 20
        Width = 300
        Height = 16
        WordWrap = True
      end
    end
  end
end
